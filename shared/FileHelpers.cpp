#include "Helpers.h"

#include "core/File.h"
#include "core/FileSystem.h"
#include "core/Module.h"
#include "core/Resource.h"
#include "core/Shell.h"

CString HelpFileOf(const CString& modulePath)
{
    CString path(modulePath);
    path.Replace(u".vmx64", u".pdf");
    path.Replace(u".vmx", u".pdf");
    path.Replace(u".uvmx", u".pdf");
    return path;
}

void OpenHelpFile()
{
    WCHAR module[MAX_PATH] = {};
    GetModuleFileNameW(GetExtensionInstance(), module, MAX_PATH);
    ShellExecuteW(nullptr, u"open", HelpFileOf(CString(module)), nullptr, nullptr, SW_SHOWNORMAL);
}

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

BOOL CreateDirectoryPath(const CString& path)
{
    for (int i = 1; i < path.GetLength(); ++i)
        if (path[i] == u'\\' || path[i] == u'/')
            CreateDirectoryW(path.Left(i), nullptr);
    return CreateDirectoryW(path, nullptr);
}
