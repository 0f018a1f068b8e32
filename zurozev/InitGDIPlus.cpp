#include "VellumoExtension.h"

#include "core/Module.h"

namespace {

// The start-up input of GDI+ version 1 and the two entry points, as GDIPLUS.DLL exports them.
struct StartupInput {
    std::uint32_t version;
    void* debugEventCallback;
    BOOL suppressBackgroundThread;
    BOOL suppressExternalCodecs;
};
using StartupFn = int (*)(ULONG_PTR* token, const StartupInput* input, void* output);
using ShutdownFn = void (*)(ULONG_PTR token);

} // namespace

CVellumoExtension::CInitGDIPlus CVellumoExtension::s_initGDIPlus;

CVellumoExtension::CInitGDIPlus::CInitGDIPlus()
{
    InitializeCriticalSection(&m_lock);
}

CVellumoExtension::CInitGDIPlus::~CInitGDIPlus()
{
    ReleaseGDIPlus();
    if (m_hModule)
        FreeLibrary(m_hModule);
    m_hModule = nullptr;
    DeleteCriticalSection(&m_lock);
}

BOOL CVellumoExtension::CInitGDIPlus::Init()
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
        StartupInput input{1, nullptr, FALSE, FALSE};
        ok = startup && startup(&m_token, &input, nullptr) == 0;
        if (!ok)
            m_token = 0;
    }
    LeaveCriticalSection(&m_lock);
    return ok;
}

void CVellumoExtension::CInitGDIPlus::ReleaseGDIPlus()
{
    EnterCriticalSection(&m_lock);
    if (m_token != 0 && m_hModule) {
        if (auto shutdown = reinterpret_cast<ShutdownFn>(GetProcAddress(m_hModule, "GdiplusShutdown")))
            shutdown(m_token);
    }
    m_token = 0;
    LeaveCriticalSection(&m_lock);
}

void CVellumoExtension::CInitGDIPlus::AddOwner()
{
    EnterCriticalSection(&m_lock);
    ++m_nCount;
    LeaveCriticalSection(&m_lock);
}

void CVellumoExtension::CInitGDIPlus::RemoveOwner()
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
