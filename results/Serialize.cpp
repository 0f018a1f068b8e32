#include "VellumoExtension.h"

#include "ArchivedSettings.h"
#include "core/Archive.h"

#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int kArchiveVersion = 101;
// From this version on the archive ends with the MySQL table name.
constexpr int kFirstVersionWithTable = 101;

// Items 2 to 28 of the settings archive in their order; the one list serves storing and both
// passes of loading. The breakpoint pairs and the table follow them.
template <typename F> void ForEachArchivedSetting(CVellumoExtension& e, F&& f)
{
    f(e.m_nID);
    f(e.m_strDatabaseFile);
    f(e.m_nDatabaseType);
    f(e.m_strMySqlDatabase);
    f(e.m_strMySqlPassword);
    f(e.m_strMySqlServer);
    f(e.m_strMySqlUser);
    f(e.m_crIcon);
    f(e.m_crIconActive);
    f(e.m_crText);
    f(e.m_nAlign);
    f(e.m_nFontSize);
    f(e.m_strFontName);
    f(e.m_bBold);
    f(e.m_bItalic);
    f(e.m_nIconSize);
    f(e.m_nPadding);
    f(e.m_nIconMargin);
    f(e.m_nHorzSpacing);
    f(e.m_nRowSpacing);
    f(e.m_nBarHeight);
    f(e.m_strResultsScript);
    f(e.m_strStarText);
    f(e.m_strStarsText);
    f(e.m_nDisplayMode);
    f(e.m_strIconLibrary);
    f(e.m_strIcon);
}

// BOOL and the int settings share the type int; COLORREF is DWORD.
using Setting = std::variant<int, DWORD, CString>;
const auto kEachSetting = [](CVellumoExtension& e, auto&& f) { ForEachArchivedSetting(e, f); };

void StoreMap(CArchive& ar, const CMapStringToString& map)
{
    const int count = map.GetCount();
    if (count < 0xFFFF) {
        ar << WORD(count);
    } else {
        ar << WORD(0xFFFF);
        ar << DWORD(count);
    }
    CString key, value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        ar << key << value;
    }
}

// Reads the pairs aside; no count is trusted for an allocation, so a count larger than the
// archive ends in the archive's end-of-file error.
std::vector<std::pair<CString, CString>> LoadMap(CArchive& ar)
{
    WORD shortCount = 0;
    ar >> shortCount;
    DWORD count = shortCount;
    if (shortCount == 0xFFFF)
        ar >> count;
    std::vector<std::pair<CString, CString>> pairs;
    for (DWORD i = 0; i < count; ++i) {
        CString key, value;
        ar >> key >> value;
        pairs.emplace_back(std::move(key), std::move(value));
    }
    return pairs;
}

} // namespace

void CVellumoExtension::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kArchiveVersion;
        ForEachArchivedSetting(*this, [&ar](auto& member) { ar << member; });
        StoreMap(ar, m_mapBreakpointData);
        ar << m_strMySqlTable;
        return;
    }

    // Every version is read with the same sequence; nothing is taken over before the end.
    int version = 0;
    ar >> version;
    auto loaded = ReadSettingsAside<Setting>(*this, kEachSetting, [&ar](auto& value) { ar >> value; });
    std::vector<std::pair<CString, CString>> pairs = LoadMap(ar);
    CString table = m_strMySqlTable;
    if (version >= kFirstVersionWithTable)
        ar >> table;

    TakeOverSettings(*this, kEachSetting, loaded);
    for (const auto& [key, value] : pairs)
        m_mapBreakpointData.SetAt(key, value);
    m_strMySqlTable = table;
}
