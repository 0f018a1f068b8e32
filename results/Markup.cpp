// Slot 4: the summary's body markup, a static skeleton that the page script fills in. Radio k
// stands for k + 1 stars; row i stands for 5 - i stars.
#include "Helpers.h"
#include "PhpLiteral.h"
#include "VellumoExtension.h"

CString CVellumoExtension::GetHtml(LPCWSTR)
{
    CString html;
    html += u"<div id=\"$ID$\">\r\n";
    html += u"<div class=\"star-rating\">\r\n";
    for (int value = 1; value <= 5; ++value)
        html += u"<input type=\"radio\" name=\"$ID$-star\" value=\"" + IntToString(value) + u"\"><i></i>\r\n";
    html += u"</div>\r\n";
    for (int stars = 5; stars >= 1; --stars) {
        html += u"<div class=\"row\"><span class=\"text\">" + IntToString(stars) + u" ";
        html += MarkupOutsidePhp(stars == 1 ? m_strStarText : m_strStarsText);
        html +=
            u"</span><div class=\"bar\"><div class=\"bar-value\"></div></div><span class=\"count\"></span></div>\r\n";
    }
    html += u"</div>\r\n";
    return html;
}
