// What the object puts on the published page: the inline frame that shows the review page,
// the head script that grows the frame to its content, and the frame's style rule. The host
// replaces "$ID$" with the object's identifier.
#include "VellumoExtension.h"

#include "Helpers.h"

CString CVellumoExtension::GetHtml(LPCWSTR)
{
    CString html = u"<iframe id=\"$ID$\" name=\"zurozev\" src=\"./";
    html += m_strScriptName;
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
    CString script = u"<script type=\"text/javascript\">\r\n"
                     u"function resizeZurozev(obj)\r\n"
                     u"{\r\n"
                     u"   obj.style.height = (obj.contentWindow.document.documentElement.scrollHeight + ";
    script += IntToString(2 * m_nBorderWidth + 20);
    script += u") + 'px';\r\n"
              u"}\r\n"
              u"</script>\r\n";
    return script;
}

CString CVellumoExtension::GetCSS()
{
    CString css = u"#$ID$\r\n"
                  u"{\r\n"
                  u"   width: 100%;\r\n";
    if (m_nDisplayMode == 1)
        css += u"   height: " + IntToString(m_rect.bottom - m_rect.top) + u"px;\r\n";
    else
        css += u"   height: 100%;\r\n";
    css += u"   border: " + IntToString(m_nBorderWidth) + u"px " + RGB2String(m_crBorder) + u" solid;\r\n";
    css += u"   box-sizing: border-box;\r\n"
           u"}\r\n";
    return css;
}
