// What the object puts on the published page: the inline frame that shows the review page,
// the head script that grows the frame to its content, and the frame's style rule. The host
// replaces "$ID$" with the object's identifier.
#include "VellumoExtension.h"

#include "CssRules.h"
#include "Helpers.h"
#include "PhpLiteral.h"
#include "PhpText.h"

CString CVellumoExtension::GetHtml(LPCWSTR)
{
    CString html = u"<iframe id=\"$ID$\" name=\"zurozev\" src=\"./";
    html += MarkupOutsidePhp(m_strScriptName);
    html += u"\" frameborder=\"0\"";
    if (m_bTransparent)
        html += u" allowtransparency";
    if (m_bFullHeight)
        html += u" onload=\"resizeZurozev(this)\"";
    html += u"></iframe>";
    return html;
}

CString CVellumoExtension::GetHeaderHtml()
{
    if (!m_bFullHeight)
        return CString();
    PhpText out;
    out.Lines({u"<script type=\"text/javascript\">", u"function resizeZurozev(obj)", u"{"});
    out.Line(1, u"obj.style.height = (obj.contentWindow.document.documentElement.scrollHeight + " +
                    IntToString(2 * std::int64_t(m_nBorderWidth) + 20) + u") + 'px';");
    out.Lines({u"}", u"</script>"});
    return out.Text();
}

CString CVellumoExtension::GetCSS()
{
    PhpText out;
    CssRules css(out);
    css.D(u"width", u"100%");
    css.D(u"height", m_nDisplayMode == 1 ? CssPx(m_rect.bottom - m_rect.top) : u"100%");
    css.D(u"border", CssPx(m_nBorderWidth) + u" " + RGB2String(m_crBorder).str() + u" solid");
    css.D(u"box-sizing", u"border-box");
    css.Rule(u"#$ID$");
    return out.Text();
}
