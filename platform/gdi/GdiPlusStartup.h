// GDI+ start-up: GdiplusStartup and GdiplusShutdown behind the system module "GDIPLUS.DLL",
// with live counters of the start-ups that are running. Decoding a bitmap needs a running start.
#pragma once
#include "core/WinTypes.h"
#include "gdi/GdiPlus.h"

using DebugEventProc = void (*)(int level, char* message);

struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};
// Filled only when the background thread is suppressed; this stand-in runs no thread.
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

extern "C" {
// Ok and a fresh non-zero token for version 1; UnsupportedGdiplusVersion for any other version,
// InvalidParameter for a null token or input, or for a suppressed background thread without
// an output.
VMX_EXPORT GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Ends the start-up of `token`; a token that is not running is ignored.
VMX_EXPORT void GdiplusShutdown(ULONG_PTR token);
}

namespace vmx::gdiplus {

struct StartupCounters {
    int running = 0;   // start-ups not yet shut down
    int startups = 0;  // successful GdiplusStartup calls since the process began
    int shutdowns = 0; // GdiplusShutdown calls that ended a running start-up
};
StartupCounters GetStartupCounters();
// True while at least one start-up is running.
bool IsStarted();

} // namespace vmx::gdiplus
