/*
 * Loads GDIPLUS.DLL on demand and starts and stops GDI+ through its exported functions. A non-zero
 * m_token means started, so Init can be repeated and ReleaseGDIPlus has nothing to stop without
 * one. Adding an owner starts nothing: Init is a separate call, while the last RemoveOwner shuts
 * down. The token and the count change under one lock.
 */
#include "InitGDIPlus.h"

#include "VellumoExtension.h"

#include "gdi/GdiPlusStartup.h"

namespace {

// The two entry points as "GDIPLUS.DLL" exports them.
using StartupFn = GpStatus (*)(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
using ShutdownFn = void (*)(ULONG_PTR token);

} // namespace

CInitGDIPlus::CInitGDIPlus()
{
    InitializeCriticalSection(&m_lock);
}

CInitGDIPlus::~CInitGDIPlus()
{
    // GDI+ must be shut down while its library is still loaded, and the lock must outlive this
    // call, which enters it.
    ReleaseGDIPlus();
    if (m_hModule)
        FreeLibrary(m_hModule);
    m_hModule = nullptr;
    DeleteCriticalSection(&m_lock);
}

BOOL CInitGDIPlus::Init()
{
    EnterCriticalSection(&m_lock);
    if (!m_hModule)
        m_hModule = LoadLibraryW(u"GDIPLUS.DLL");
    if (!m_hModule) {
        LeaveCriticalSection(&m_lock);
        return FALSE;
    }
    BOOL ok = TRUE;
    if (m_token == 0) {
        auto startup = reinterpret_cast<StartupFn>(GetProcAddress(m_hModule, "GdiplusStartup"));
        GdiplusStartupInput input; // version 1, no debug callback, nothing suppressed
        ok = startup && startup(&m_token, &input, nullptr) == Ok;
        // A failed start-up must leave no token, or the next Init would take GDI+ for running.
        if (!ok)
            m_token = 0;
    }
    LeaveCriticalSection(&m_lock);
    return ok;
}

void CInitGDIPlus::ReleaseGDIPlus()
{
    EnterCriticalSection(&m_lock);
    if (m_token != 0 && m_hModule) {
        if (auto shutdown = reinterpret_cast<ShutdownFn>(GetProcAddress(m_hModule, "GdiplusShutdown")))
            shutdown(m_token);
    }
    m_token = 0;
    LeaveCriticalSection(&m_lock);
}

void CInitGDIPlus::AddOwner()
{
    EnterCriticalSection(&m_lock);
    ++m_nCount;
    LeaveCriticalSection(&m_lock);
}

void CInitGDIPlus::RemoveOwner()
{
    EnterCriticalSection(&m_lock);
    if (--m_nCount == 0)
        ReleaseGDIPlus();
    LeaveCriticalSection(&m_lock);
}

BOOL CVellumoExtension::InitGDIPlus()
{
    return s_initGDIPlus.Init();
}

void CVellumoExtension::ReleaseGDIPlus()
{
    s_initGDIPlus.ReleaseGDIPlus();
}
