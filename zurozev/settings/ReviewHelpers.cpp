#include "ReviewHelpers.h"

#include "Helpers.h"

#include "core/File.h"
#include "core/Module.h"
#include "core/Resource.h"
#include "core/Shell.h"

#include <algorithm>

BOOL ExtractResourceToFile(const CString& name, const CString& type, const CString& folder)
{
    HMODULE module = GetExtensionInstance();
    HRSRC resource = FindResourceW(module, name, type);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return TRUE;
    CString target(folder);
    target.TrimRight(u"\\/");
    target += u"/" + name;
    try {
        CFile file(target, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write(bytes, SizeofResource(module, resource));
        file.Flush();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        FreeResource(loaded);
        return FALSE;
    }
    FreeResource(loaded);
    return TRUE;
}

BOOL GetSpecialFolder(CString& folder, int csidl)
{
    // Loaded once and kept for the life of the process.
    static HMODULE s_shFolder = nullptr;
    if (!s_shFolder)
        s_shFolder = LoadLibraryW(u"SHFolder.dll");
    if (!s_shFolder)
        return FALSE;
    auto getFolderPath = reinterpret_cast<decltype(&SHGetFolderPathW)>(GetProcAddress(s_shFolder, "SHGetFolderPathW"));
    if (!getFolderPath)
        return FALSE;
    WCHAR path[MAX_PATH] = {};
    if (FAILED(getFolderPath(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return FALSE;
    folder = path;
    return TRUE;
}

CString GetTextInParentheses(const CString& text)
{
    int open = text.Find(u'(');
    if (open < 0)
        return text;
    int close = text.Find(u')', open + 1);
    return close < 0 ? text.Mid(open + 1) : text.Mid(open + 1, close - open - 1);
}

BOOL IsURL(const CString& text)
{
    CString lower(text);
    lower.MakeLower();
    return lower.Find(u"http://") >= 0;
}

CString RGBA2String(COLORREF color, int alpha)
{
    CString s;
    s.Format(u"rgba(%d,%d,%d,%0.2f)", int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)),
             float(alpha) / 255.0f);
    return s;
}

CString GetFileName(const CString& path)
{
    int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    return path.Mid(slash + 1);
}
