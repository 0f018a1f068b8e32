#include "Helpers.h"

#include "core/FileSystem.h"
#include "core/Module.h"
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

BOOL CreateDirectoryPath(const CString& path)
{
    for (int i = 1; i < path.GetLength(); ++i)
        if (path[i] == u'\\' || path[i] == u'/')
            CreateDirectoryW(path.Left(i), nullptr);
    return CreateDirectoryW(path, nullptr);
}
