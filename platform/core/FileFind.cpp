/*
 * Searches a folder by taking a full snapshot: FindFile reads, filters and sorts the matching
 * entries into m_entries, so later changes on disk are not seen. FindNextFile then only advances
 * m_next, and the getters describe the entry just before that index. Until the first FindNextFile
 * there is no current entry, and they answer with empty strings or FALSE.
 */
#include "core/FileFind.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// NTFS orders names by their upper-case form, so "_x" follows "Zeta".
std::u16string Upper(const CString& s)
{
    // Folding to upper case matters for the characters between the cases: "_" is 0x5F, above "Z"
    // (0x5A) but below "a" (0x61).
    std::u16string upper = s.str();
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    return upper;
}

bool Match(std::u16string_view pattern, std::u16string_view name)
{
    // Greedy matching with one backtrack point for the last "*" seen.
    size_t p = 0, n = 0, star = std::u16string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || VmxToLowerAscii(pattern[p]) == VmxToLowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            mark = n;
        } else if (star != std::u16string_view::npos) {
            // On a mismatch the last star takes one more character and matching restarts after it.
            // With "*ab" and "aab", the second "a" fails against "b", mark becomes 1, and "ab"
            // then matches from there.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool VmxMatchFilePattern(const CString& pattern, const CString& name)
{
    // "*.*" stands for every name, dotted or not, as it does on Windows.
    if (pattern == CString(u"*.*"))
        return true;
    return Match(pattern.str(), name.str());
}

BOOL CFileFind::FindFile(LPCWSTR name, DWORD)
{
    Close();
    CString pattern = name ? CString(name) : CString(u"*.*");
    int split = std::max(pattern.ReverseFind(u'/'), pattern.ReverseFind(u'\\'));
    m_root = pattern.Left(split + 1);
    CString last = pattern.Mid(split + 1);

    const fs::path folder = m_root.IsEmpty() ? fs::path(".") : fs::path(m_root.ToUtf8());
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return FALSE;
    // The directory iterator skips the dot entries, so they are added by hand, and only if the
    // pattern accepts them.
    for (const char16_t* dots : {u".", u".."})
        if (VmxMatchFilePattern(last, CString(dots)))
            m_entries.push_back({CString(dots), true});
    const size_t firstNamed = m_entries.size();
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        CString entry = CString::FromUtf8(it->path().filename().string());
        if (!VmxMatchFilePattern(last, entry))
            continue;
        // If the kind cannot be read, the entry is still listed, as a non-directory.
        std::error_code kindError;
        m_entries.push_back({entry, it->is_directory(kindError)});
    }
    std::stable_sort(m_entries.begin() + long(firstNamed), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return Upper(a.name) < Upper(b.name); });
    if (m_entries.empty()) {
        Close();
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_next >= m_entries.size())
        return FALSE;
    // With two entries, the first call makes entry 0 current and returns TRUE; the second makes
    // entry 1 current and returns FALSE.
    ++m_next;
    return m_next < m_entries.size();
}

void CFileFind::Close()
{
    m_root.Empty();
    m_entries.clear();
    m_next = 0;
}

const CFileFind::Entry* CFileFind::Current() const
{
    return m_next == 0 ? nullptr : &m_entries[m_next - 1];
}

CString CFileFind::GetFileName() const
{
    const Entry* e = Current();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* e = Current();
    return e ? m_root + e->name : CString();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(u'.');
    // A dot in first place does not start an extension, so ".profile" stays whole, while
    // "a.tar.gz" gives "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetRoot() const
{
    return m_root;
}

BOOL CFileFind::IsDots() const
{
    const Entry* e = Current();
    return e && (e->name == CString(u".") || e->name == CString(u".."));
}

BOOL CFileFind::IsDirectory() const
{
    const Entry* e = Current();
    return e && e->directory;
}
