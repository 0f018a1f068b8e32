// Icon-font lookup: icon rows of built-in and installed libraries, glyphs, families and files.
#include "IconFontMap.h"

#include "Helpers.h"
#include "IconTables.h"
#include "XmlDocument.h"
#include "core/HexDigit.h"
#include "core/Module.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Turns an icon library's name into icon rows, glyphs, a font file and a font family, from
// compiled-in tables or from the library's folder on disk. BuildIconFontMap is the centre: it
// fills an array with "name|code" rows, and LookupIconFontGlyph searches those rows and hands the
// code field to GlyphFromIconCode. Searches for maps and for fonts share one helper that lists and
// sorts the matching entries, so "the first file" is the same file on each run. The glyph cache
// belongs to the caller.
struct FolderEntry {
    CString path;
    bool directory;
};

bool EndsWithNoCase(std::u16string_view name, std::u16string_view suffix)
{
    // Without this test the subtraction below would step before the start of a name shorter than
    // the suffix.
    if (name.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - std::ptrdiff_t(suffix.size()),
                      [](char16_t a, char16_t b) { return VmxToLowerAscii(a) == VmxToLowerAscii(b); });
}

// The entries of a folder whose names end with `suffix` (a "*.ext" search, which on the
// host's file system ignores letter case), in name order, directories included.
std::vector<FolderEntry> FindEntries(const CString& folder, std::u16string_view suffix)
{
    std::vector<FolderEntry> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(folder.ToUtf8()), error);
    // A missing or unreadable folder gives an empty list; a failure part way through ends the walk
    // and keeps the entries found so far.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const CString name = CString::FromUtf8(it->path().filename().string());
        if (!EndsWithNoCase(name.view(), suffix))
            continue;
        // A separate code, so that a failed type query does not end the walk; such an entry counts
        // as a file.
        std::error_code typeError;
        entries.push_back({folder + name, it->is_directory(typeError)});
    }
    // The iterator's order is unspecified and FirstFile takes the first file, so this sort decides
    // which of several maps or fonts is used: "a.ttf" goes before "B.ttf".
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return CString(a.path).MakeUpper() < CString(b.path).MakeUpper();
    });
    return entries;
}

CString LibraryFolder(const CString& libraryFolder, const CString& library)
{
    // Plain joining: libraryFolder must already end with a separator.
    return libraryFolder + library + u"/";
}

CString FirstFile(const std::vector<FolderEntry>& entries)
{
    for (const FolderEntry& entry : entries)
        if (!entry.directory)
            return entry.path;
    return CString();
}

// Rows of an icon map: every child of every child of each "icons" table of the root.
void ReadMapRows(const CXmlDocument& map, CStringArray& rows)
{
    // Works on the tree the JSON reader builds: {"icons": {"f001": {"name": "glass"}}} gives the
    // row "glass|f001". The inner key, here "name", is not looked at. A code whose value is a
    // plain string has no child elements and gives no row.
    for (const auto& table : map.m_root.m_children) {
        if (table->m_strName.CompareNoCase(u"icons") != 0)
            continue;
        for (const auto& code : table->m_children)
            for (const auto& entry : code->m_children)
                rows.Add(entry->GetValue() + u"|" + code->m_strName);
    }
}

void AddInstalledRows(const CString& libraryFolder, const CString& library, CStringArray& rows)
{
    const CString folder = LibraryFolder(libraryFolder, library);
    std::vector<FolderEntry> maps = FindEntries(folder, u".json");
    if (maps.empty())
        maps = FindEntries(folder, u".ijmap");
    const CString file = FirstFile(maps);
    if (file.IsEmpty())
        return;
    CXmlDocument map;
    // A map that cannot be read or parsed adds nothing, which leads BuildIconFontMap to its ASCII
    // rows.
    if (map.LoadJsonFile(file) == 0)
        ReadMapRows(map, rows);
}

// Every printable ASCII character but the blank, in the order the icon lists show them.
constexpr char16_t kAsciiIcons[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890"
                                   u"`-=[]\\;',./~!@#$%^&*()_+{}|:\"<>?";
static_assert(sizeof(kAsciiIcons) / sizeof(kAsciiIcons[0]) == 94 + 1);

// wcstoul(text, nullptr, 16): leading white space, a sign and "0x" accepted; stops at the first
// other character; an overflow saturates.
unsigned long ReadHex(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // The prefix is skipped only when a hex digit follows it; otherwise "0x" reads as the digit 0
    // and stops at the "x".
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        VmxHexDigit(text[i + 2]) >= 0)
        i += 2;
    unsigned long value = 0;
    bool overflow = false;
    for (; i < text.size() && VmxHexDigit(text[i]) >= 0; ++i) {
        // Tested before the shift, while the top four bits that would fall out are still there.
        // Digits are consumed after an overflow too, but the result is then fixed at the largest
        // value.
        if (value > (~0UL >> 4))
            overflow = true;
        value = (value << 4) | unsigned(VmxHexDigit(text[i]));
    }
    if (overflow)
        return ~0UL;
    return negative ? 0UL - value : value;
}

using FontResourceInfoFn = BOOL (*)(LPCWSTR, DWORD*, LPVOID, DWORD);

// The description that GDI's font-resource query gives for a font file; empty on failure.
CString FontFileDescription(const CString& file)
{
    CString description;
    HMODULE gdi = LoadLibraryW(u"gdi32.dll");
    if (!gdi)
        return description;
    if (auto query = reinterpret_cast<FontResourceInfoFn>(GetProcAddress(gdi, "GetFontResourceInfoW"))) {
        WCHAR buffer[64] = {};
        DWORD size = sizeof buffer;
        if (query(file, &size, buffer, 1))
            description = CString(buffer, int(std::char_traits<char16_t>::length(buffer)));
    }
    FreeLibrary(gdi);
    return description;
}

} // namespace

bool IsFontAwesome(const CString& library)
{
    return library == u"Font Awesome" || library == u"FontAwesome";
}

bool IsMaterialIcons(const CString& library)
{
    return library == u"Material Icons";
}

void BuildIconFontMap(const CString& libraryFolder, const CString& library, CStringArray& rows)
{
    CString row;
    if (library == u"Font Awesome") {
        for (const FontAwesomeIcon& icon : g_fontAwesomeIcons) {
            row.Format(u"%s|%04x", icon.name, unsigned(icon.code));
            rows.Add(row);
        }
    } else if (library == u"Material Icons") {
        for (const MaterialIcon& icon : g_materialIcons) {
            row.Format(u"%s|%04x", icon.name, unsigned(icon.code));
            rows.Add(row);
        }
    } else if (library.CompareNoCase(u"glyphicons halflings") == 0) {
        for (WORD code : g_glyphiconsCodes) {
            // These icons have no names, so the code doubles as the name: 0xE001 gives
            // "e001|e001".
            row.Format(u"%04x|%04x", unsigned(code), unsigned(code));
            rows.Add(row);
        }
    } else {
        AddInstalledRows(libraryFolder, library, rows);
    }
    // Looks at the whole array, not just at what was added here, so the fallback needs an array
    // that is empty on entry, as the callers in this code pass.
    if (rows.IsEmpty()) {
        for (const char16_t* c = kAsciiIcons; *c; ++c) {
            row.Format(u"%c|%c", *c, *c);
            rows.Add(row);
        }
    }
}

CString GlyphFromIconCode(const CString& code)
{
    // Keeps a one-character field from being read as a number: "8" is the glyph "8", while "f001"
    // becomes U+F001 and "1f600" is cut to U+F600.
    if (code.GetLength() == 1)
        return code;
    return CString(char16_t(ReadHex(code.view()) & 0xFFFF));
}

CString LookupIconFontGlyph(const CString& libraryFolder, CMapStringToString& cache, const CString& library,
                            const CString& icon)
{
    // The folder is not part of the key, so one cache must serve one libraryFolder. The icon's
    // letter case is part of it, so "Home" and "home" take separate entries.
    const CString key = library + u"|" + icon;
    CString glyph;
    if (cache.Lookup(key, glyph))
        return glyph;
    CStringArray rows;
    BuildIconFontMap(libraryFolder, library, rows);
    for (const CString& row : rows) {
        if (ExtractSubString(row, 0, u'|').CompareNoCase(icon) == 0) {
            glyph = GlyphFromIconCode(ExtractSubString(row, 1, u'|'));
            cache[key] = glyph;
            return glyph;
        }
    }
    // A miss is not cached; asking again builds the rows again.
    return CString();
}

CString FindIconFontFile(const CString& libraryFolder, const CString& library)
{
    return FirstFile(FindEntries(LibraryFolder(libraryFolder, library), u".ttf"));
}

CString IconFontFamilyName(const CString& libraryFolder, const CString& library)
{
    for (const IconFontFamily& row : g_iconFontFamilies)
        if (library == row.library)
            return row.family;
    const CString file = FindIconFontFile(libraryFolder, library);
    // Without a font file there is nothing to query, and the library name serves as the family, as
    // it does when the query gives no description.
    if (file.IsEmpty())
        return library;
    const CString description = FontFileDescription(file);
    return description.IsEmpty() ? library : description;
}

CString FontAwesomeFilePath(const CString& fontAwesomeFolder)
{
    return fontAwesomeFolder + u"fontawesome-webfont.ttf";
}
