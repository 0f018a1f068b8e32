// Definitions of the object's publish-folder members: the host's rows and the sub-folders they
// give published files.
// Included by one source file of each plug-in, after that plug-in's "VellumoExtension.h".
// REQUIRES: CVellumoExtension has `m_arrPublishFolders`.
#pragma once
#include "PublishFolders.h"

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
