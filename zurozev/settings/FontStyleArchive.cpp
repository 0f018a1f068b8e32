#include "FontStyle.h"

#include "core/Archive.h"

namespace {
// The record's archive order; the one list serves storing and loading.
template <typename Style, typename F> void ForEachArchivedMember(Style& s, F&& f)
{
    f(s.m_crText);
    f(s.m_crBack);
    f(s.m_crBorder);
    f(s.m_strFontName);
    f(s.m_nFontSize);
    f(s.m_bBold);
    f(s.m_bItalic);
    f(s.m_bUnderline);
}
} // namespace

void CFontStyle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ForEachArchivedMember(*this, [&ar](auto& m) { ar << m; });
        return;
    }
    // Read into a copy so a record cut short leaves this one as it was.
    CFontStyle loaded(*this);
    ForEachArchivedMember(loaded, [&ar](auto& m) { ar >> m; });
    *this = loaded;
}
