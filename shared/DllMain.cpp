// The plug-in's entry point: it joins the module to the class library's chains while it loads.
#include "Helpers.h"

#include "core/ExtensionModule.h"
#include "core/Module.h"

namespace {

AFX_EXTENSION_MODULE s_extensionModule;

BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(s_extensionModule, instance))
            return FALSE;
        // The chain owns the object; AfxTermExtensionModule deletes it.
        new CDynLinkLibrary(s_extensionModule);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(s_extensionModule);
    }
    return TRUE;
}

VMX_DLL_ENTRY_POINT(DllMain);

} // namespace

HINSTANCE GetExtensionInstance()
{
    return s_extensionModule.hModule;
}
