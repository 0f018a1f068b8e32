// The host's publish-folder rows ("extension|sub-folder", e.g. "png|images") and where a
// published file goes by them.
#pragma once
#include "core/Collections.h"
#include "core/CString.h"
#include "core/WinTypes.h"

// The sub-folder (lower case) of the last row for the file's extension, or empty when the file
// has no extension or no row names it. Every row visited is turned to lower case in place.
CString PublishSubFolder(CStringArray& rows, LPCWSTR file);
// Creates folder + the file's sub-folder and returns that sub-folder with "/", or empty.
CString PreparePublishSubFolder(CStringArray& rows, LPCWSTR folder, LPCWSTR file);
