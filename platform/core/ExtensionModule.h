// The class library's extension modules: a plug-in initialises its module record and creates a
// CDynLinkLibrary, which joins its run-time classes and resources to the application's chains.
// Resource lookups through the chain look in the application's resource module first, then in
// each joined module in the order they joined.
#pragma once
#include "core/Object.h"
#include "core/WinTypes.h"

#include <vector>

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

// FALSE (and nothing changes) for a null instance handle.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Removes and deletes the module's CDynLinkLibrary objects.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

class CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    // Joins the chain; the chain owns the object from here (AfxTermExtensionModule deletes it).
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};

// The application's instance (the program) and its resource module (the program unless set).
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resource);
// The first module of the chain that holds the resource, else AfxGetResourceHandle().
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
// The modules of the chain in lookup order: the application, then the joined modules.
std::vector<HMODULE> VmxChainModules();
