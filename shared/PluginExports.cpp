// The plug-in's five plain exports and their ordinal table. No exception leaves them: a failure
// becomes the null or zero result.
#include "ExportText.h"
#include "PluginTexts.h"
#include "ResourceIds.h"
#include "VellumoExtension.h"

#include "core/Exception.h"
#include "core/ExtensionModule.h"
#include "core/Module.h"
#include "core/Resource.h"
#include "gdi/Bitmap.h"

extern "C" {

VMX_EXPORT extern const VmxExportOrdinal VmxExportOrdinals[];
const VmxExportOrdinal VmxExportOrdinals[] = {
    {1, "GetToolbarBitmap"},      {2, "GetToolbarText"}, {3, "CreateExtensionObject"},
    {4, "DeleteExtensionObject"}, {5, "GetDescription"}, {0, nullptr},
};

VMX_EXPORT HBITMAP GetToolbarBitmap()
{
    try {
        LPCWSTR name = MAKEINTRESOURCE(IDB_TOOLBAR);
        return LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    } catch (...) {
        return nullptr;
    }
}

VMX_EXPORT int GetToolbarText(LPWSTR buffer, UINT size)
{
    return CopyTextToBuffer(buffer, size, kPluginToolbarText);
}

VMX_EXPORT CVellumoExtension* CreateExtensionObject()
{
    try {
        return new CVellumoExtension;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return nullptr;
}

VMX_EXPORT void DeleteExtensionObject(CVellumoExtension* object)
{
    try {
        delete object;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

VMX_EXPORT int GetDescription(LPWSTR buffer, UINT size)
{
    return CopyTextToBuffer(buffer, size, kPluginDescription);
}

} // extern "C"
