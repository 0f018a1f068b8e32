// Definitions of the plug-in's five plain exports, over the shared export helpers.
// Included by one source file of each plug-in, after that plug-in's "VellumoExtension.h".
// REQUIRES: `IDB_TOOLBAR`, `kPluginToolbarText` and `kPluginDescription` are declared.
#pragma once
#include "PluginExports.h"

extern "C" {

VMX_EXPORT HBITMAP GetToolbarBitmap()
{
    return LoadToolbarBitmap(IDB_TOOLBAR);
}

VMX_EXPORT int GetToolbarText(LPWSTR buffer, UINT size)
{
    return CopyTextToBuffer(buffer, size, kPluginToolbarText);
}

VMX_EXPORT CVellumoExtension* CreateExtensionObject()
{
    return CreateObjectNoThrow<CVellumoExtension>();
}

VMX_EXPORT void DeleteExtensionObject(CVellumoExtension* object)
{
    DeleteObjectNoThrow(object);
}

VMX_EXPORT int GetDescription(LPWSTR buffer, UINT size)
{
    return CopyTextToBuffer(buffer, size, kPluginDescription);
}

} // extern "C"
