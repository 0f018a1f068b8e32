/*
 * Keeps profile values as text in one process-wide map shared by all application objects.
 * WriteProfileInt formats its number and stores it through WriteProfileString, and GetProfileInt
 * parses the text again on each read. Both getters and WriteProfileString hold the store's lock
 * while they touch the map and look entries up under the lowercased pair built by Key.
 */
#include "core/Profile.h"

#include "core/Module.h"

#include <map>
#include <mutex>

namespace {

struct Store {
    std::mutex lock;
    std::map<std::pair<std::u16string, std::u16string>, CString> values;
};

Store& TheStore()
{
    // Allocated once and not deleted, so code that runs during static destruction can still reach
    // the profile.
    static Store* s = new Store;
    return *s;
}

std::pair<std::u16string, std::u16string> Key(LPCWSTR section, LPCWSTR entry)
{
    CString s(section), e(entry);
    return {s.MakeLower().str(), e.MakeLower().str()};
}

} // namespace

CWinApp::CWinApp()
{
    CString path = VmxModuleFileName(nullptr);
    int slash = path.ReverseFind(u'/');
    m_strAppName = path.Mid(slash + 1);
    // Points into the text of m_strAppName, so that member must stay unchanged while this pointer
    // is in use.
    m_pszAppName = m_strAppName;
}

CWinApp::~CWinApp() = default;

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue)
{
    std::lock_guard<std::mutex> g(TheStore().lock);
    auto it = TheStore().values.find(Key(section, entry));
    if (it == TheStore().values.end())
        return UINT(defaultValue);
    // A stored text that is not a number reads as 0, as the Windows profile functions do.
    long long v = 0;
    bool neg = false;
    std::u16string_view s = it->second.view();
    size_t i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        neg = s[i++] == u'-';
    // Stops at the first character that is not a digit, so "12ab" gives 12. The mask keeps the
    // value modulo 2^32 at each digit, so long input cannot overflow: "4294967297" gives 1.
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
        v = (v * 10 + (s[i] - u'0')) & 0xFFFFFFFFLL;
    return UINT(neg ? -v : v);
}

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    std::lock_guard<std::mutex> g(TheStore().lock);
    auto it = TheStore().values.find(Key(section, entry));
    return it == TheStore().values.end() ? CString(defaultValue) : it->second;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value)
{
    CString text;
    text.Format(u"%d", value);
    // Called without the lock held, because WriteProfileString takes that non-recursive mutex
    // itself.
    return WriteProfileString(section, entry, text);
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value)
{
    if (!section || !entry)
        return FALSE;
    std::lock_guard<std::mutex> g(TheStore().lock);
    if (value)
        TheStore().values[Key(section, entry)] = CString(value);
    else
        TheStore().values.erase(Key(section, entry));
    return TRUE;
}

CWinApp* AfxGetApp()
{
    static CWinApp* app = new CWinApp;
    return app;
}
