/*
 * Holds the export ordinal table and the bitmap loader shared by the plug-ins; the loader catches
 * whatever the resource search or the load throws, so its caller sees a null handle instead.
 */
#include "PluginExports.h"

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
}

HBITMAP LoadToolbarBitmap(UINT id)
{
    try {
        LPCWSTR name = MAKEINTRESOURCE(id);
        return LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    } catch (...) {
        return nullptr;
    }
}
