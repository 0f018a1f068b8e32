// The plug-in's five plain exports, over the shared export helpers.
#include "PluginExports.h"
#include "PluginTexts.h"
#include "ResourceIds.h"
#include "VellumoExtension.h"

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
