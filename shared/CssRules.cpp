#include "CssRules.h"

#include "Helpers.h"
#include "IconSvg.h"

CssRules& CssRules::D(std::u16string_view property, std::u16string_view value)
{
    // "font-family: ;" (an empty face from an archive or a cleared cell) is no declaration.
    if (value.find_first_not_of(u' ') == std::u16string_view::npos)
        return *this;
    std::u16string decl(property);
    decl += u": ";
    decl += value;
    decl += u';';
    m_decls.push_back(std::move(decl));
    return *this;
}

void CssRules::Rule(std::u16string_view selectors)
{
    m_out.Line(selectors);
    m_out.Line(u"{");
    for (const std::u16string& decl : m_decls)
        m_out.Line(1, decl);
    m_out.Line(u"}");
    m_decls.clear();
}

std::u16string CssPx(std::int64_t n)
{
    return IntToString(n).str() + u"px";
}

std::u16string CssIconPicture(const CString& svg, COLORREF color)
{
    const CString fill = u"style=\"fill:" + RGB2String(color) + u"\" viewBox=";
    CString filled = svg;
    filled.Replace(u"viewBox=", fill.GetString());
    return u"url('data:image/svg+xml," + EncodeURL(filled).str() + u"')";
}
