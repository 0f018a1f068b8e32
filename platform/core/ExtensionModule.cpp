/*
 * Keeps one process-wide list of joined libraries and an optional resource module, both guarded by
 * one lock. A module fills its record first, then constructs a CDynLinkLibrary, which copies the
 * record's handles and adds itself to the list. Termination finds the objects by module handle and
 * deletes them, and each destructor takes its own entry out. Resource lookup walks a copy of the
 * list's handles, led by the current resource module.
 */
#include "core/ExtensionModule.h"

#include "core/Module.h"
#include "core/Resource.h"

#include <algorithm>
#include <mutex>

namespace {

struct Chain {
    // Recursive because VmxChainModules holds it while calling AfxGetResourceHandle, which locks
    // again on the same thread.
    std::recursive_mutex lock;
    std::vector<CDynLinkLibrary*> libraries;
    HINSTANCE resource = nullptr;
};

Chain& TheChain()
{
    static Chain* c = new Chain; // outlives every module's static destructors
    return *c;
}

} // namespace

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (!hModule)
        return FALSE;
    if (state.bInitialized)
        return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    // Collected before deleting: each destructor erases from the shared list, which would
    // invalidate the loop over it.
    std::vector<CDynLinkLibrary*> mine;
    {
        std::lock_guard<std::recursive_mutex> g(TheChain().lock);
        auto& libs = TheChain().libraries;
        for (CDynLinkLibrary* lib : libs)
            if (lib->m_hModule == state.hModule)
                mine.push_back(lib);
    }
    for (CDynLinkLibrary* lib : mine)
        delete lib;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(system)
{
    std::lock_guard<std::recursive_mutex> g(TheChain().lock);
    TheChain().libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    std::lock_guard<std::recursive_mutex> g(TheChain().lock);
    auto& libs = TheChain().libraries;
    libs.erase(std::remove(libs.begin(), libs.end(), this), libs.end());
}

HINSTANCE AfxGetInstanceHandle()
{
    return GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    std::lock_guard<std::recursive_mutex> g(TheChain().lock);
    return TheChain().resource ? TheChain().resource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resource)
{
    std::lock_guard<std::recursive_mutex> g(TheChain().lock);
    TheChain().resource = resource;
}

std::vector<HMODULE> VmxChainModules()
{
    std::lock_guard<std::recursive_mutex> g(TheChain().lock);
    std::vector<HMODULE> modules{AfxGetResourceHandle()};
    // Libraries that share a resource handle give one entry, at the earliest position, so no
    // module is searched twice.
    for (CDynLinkLibrary* lib : TheChain().libraries)
        if (std::find(modules.begin(), modules.end(), lib->m_hResource) == modules.end())
            modules.push_back(lib->m_hResource);
    return modules;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    for (HMODULE m : VmxChainModules())
        if (FindResourceW(m, name, type))
            return m;
    return AfxGetResourceHandle();
}
