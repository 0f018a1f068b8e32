/*
 * Picks a published file's sub-folder from the host's rows by extension, then creates that folder
 * and hands back the relative prefix for it.
 */
#include "PublishFolders.h"

#include "Helpers.h"

#include "core/FileSystem.h"

CString PublishSubFolder(CStringArray& rows, LPCWSTR file)
{
    CString extension;
    VmxSplitPath(CString(file), nullptr, nullptr, nullptr, &extension);
    if (extension.IsEmpty())
        return CString();
    // ".PNG" becomes "png", the form the lowered rows are compared in.
    extension.MakeLower();
    extension.Remove(u'.');
    CString folder;
    for (int i = 0; i < rows.GetSize(); ++i) {
        rows[i].MakeLower();
        // The loop runs on after a match, so a later row for the same extension wins.
        if (ExtractSubString(rows[i], 0, u'|') == extension)
            folder = ExtractSubString(rows[i], 1, u'|');
    }
    return folder;
}

CString PreparePublishSubFolder(CStringArray& rows, LPCWSTR folder, LPCWSTR file)
{
    CString subFolder = PublishSubFolder(rows, file);
    CreateDirectoryPath(CString(folder) + subFolder);
    if (!subFolder.IsEmpty())
        subFolder += u'/';
    return subFolder;
}
