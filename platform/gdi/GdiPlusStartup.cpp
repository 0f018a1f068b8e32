// GDI+ start-up tokens and the "GDIPLUS.DLL" system module that exports them.
#include "gdi/GdiPlusStartup.h"

#include "core/Module.h"

#include <mutex>
#include <set>

namespace {

// The lock guards the other members. counters.running goes up and down together with the size of
// the running set.
struct Tokens {
    std::mutex lock;
    std::set<ULONG_PTR> running;
    ULONG_PTR next = 1;
    vmx::gdiplus::StartupCounters counters;
};

// Built on first use, so it also works when called during static initialisation.
Tokens& State()
{
    static Tokens* tokens = new Tokens; // outlives every static that shuts down at exit
    return *tokens;
}

// The initialiser runs for its side effect: it registers the module's exports before main code
// asks for them.
const bool g_registered = [] {
    VmxRegisterSystemModule(u"GDIPLUS.DLL", {{"GdiplusStartup", reinterpret_cast<FARPROC>(&GdiplusStartup)},
                                             {"GdiplusShutdown", reinterpret_cast<FARPROC>(&GdiplusShutdown)}});
    return true;
}();

} // namespace

GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    if (input->SuppressBackgroundThread && !output)
        return InvalidParameter;
    // Reset whenever it is supplied, even if the background thread is not suppressed.
    if (output)
        *output = GdiplusStartupOutput{};
    Tokens& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    *token = state.next++;
    state.running.insert(*token);
    ++state.counters.running;
    ++state.counters.startups;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    Tokens& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // An unknown token or a second shutdown with the same one leaves the counters untouched.
    if (state.running.erase(token) == 0)
        return;
    --state.counters.running;
    ++state.counters.shutdowns;
}

namespace vmx::gdiplus {

StartupCounters GetStartupCounters()
{
    Tokens& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.counters;
}

bool IsStarted()
{
    // The answer comes from a copy of the counters, so another thread may change the state right
    // after.
    return GetStartupCounters().running > 0;
}

} // namespace vmx::gdiplus
