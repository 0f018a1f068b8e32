// Helpers that are members of the plug-in's exported class and read its publish-folder rows.
#include "Helpers.h"
#include "VellumoExtension.h"

#include "core/FileSystem.h"

CString CVellumoExtension::GetPublishSubFolder(LPCWSTR file)
{
    CString extension;
    VmxSplitPath(CString(file), nullptr, nullptr, nullptr, &extension);
    if (extension.IsEmpty())
        return CString();
    extension.MakeLower();
    extension.Remove(u'.');
    CString folder;
    for (int i = 0; i < m_arrPublishFolders.GetSize(); ++i) {
        m_arrPublishFolders[i].MakeLower();
        if (ExtractSubString(m_arrPublishFolders[i], 0, u'|') == extension)
            folder = ExtractSubString(m_arrPublishFolders[i], 1, u'|');
    }
    return folder;
}

CString CVellumoExtension::PrepareImagesFolder(LPCWSTR folder, LPCWSTR file)
{
    CString subFolder = GetPublishSubFolder(file);
    CreateDirectoryPath(CString(folder) + subFolder);
    if (!subFolder.IsEmpty())
        subFolder += u'/';
    return subFolder;
}

CString CVellumoExtension::RGB2String(COLORREF color)
{
    CString s;
    s.Format(u"#%02X%02X%02X", int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)));
    return s;
}
