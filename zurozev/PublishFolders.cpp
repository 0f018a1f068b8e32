// The object's publish-folder rows and the sub-folders they give published files.
#include "PublishFolders.h"
#include "VellumoExtension.h"

void CVellumoExtension::SetPublishFolders(CStringArray& folders)
{
    m_arrPublishFolders.Copy(folders);
}

CString CVellumoExtension::GetPublishSubFolder(LPCWSTR file)
{
    return PublishSubFolder(m_arrPublishFolders, file);
}

CString CVellumoExtension::PrepareImagesFolder(LPCWSTR folder, LPCWSTR file)
{
    return PreparePublishSubFolder(m_arrPublishFolders, folder, file);
}
