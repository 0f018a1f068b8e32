// GDI+ start-up: the tokens, the refused inputs, the live counters, and the system module
// through which plug-ins reach the two calls.
#include "gdi/GdiPlusStartup.h"

#include "core/Module.h"

#include <gtest/gtest.h>

namespace {

using vmx::gdiplus::GetStartupCounters;

TEST(GdiPlusStartup, EachStartGetsItsOwnTokenAndOnlyRunningTokensShutDown)
{
    // Counts are compared with this snapshot rather than with fixed numbers, so startups made
    // elsewhere in the process do not disturb the test.
    const auto before = GetStartupCounters();
    GdiplusStartupInput input;
    ULONG_PTR a = 0, b = 0;
    ASSERT_EQ(GdiplusStartup(&a, &input, nullptr), Ok);
    ASSERT_EQ(GdiplusStartup(&b, &input, nullptr), Ok);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(GetStartupCounters().running, before.running + 2);
    EXPECT_TRUE(vmx::gdiplus::IsStarted());

    GdiplusShutdown(a);
    GdiplusShutdown(a); // no longer running: ignored
    GdiplusShutdown(0);
    GdiplusShutdown(b + 1000);
    auto after = GetStartupCounters();
    // Four shutdown calls but one counted: the repeated token, zero and an unknown number change
    // neither counter.
    EXPECT_EQ(after.running, before.running + 1);
    EXPECT_EQ(after.shutdowns, before.shutdowns + 1);
    GdiplusShutdown(b);
    after = GetStartupCounters();
    EXPECT_EQ(after.running, before.running);
    EXPECT_EQ(after.startups, before.startups + 2);
    EXPECT_EQ(after.shutdowns, before.shutdowns + 2);
    // GDI+ counts as started while at least one token runs, so the answer here depends on what was
    // running before the test.
    EXPECT_EQ(vmx::gdiplus::IsStarted(), before.running > 0);
}

TEST(GdiPlusStartup, RefusedInputsStartNothing)
{
    const auto before = GetStartupCounters();
    GdiplusStartupInput version2;
    version2.GdiplusVersion = 2;
    // Suppressing the background thread makes the output structure mandatory, because the caller
    // then has to run the notification hooks it returns.
    GdiplusStartupInput suppressed;
    suppressed.SuppressBackgroundThread = TRUE;
    ULONG_PTR token = 0;
    EXPECT_EQ(GdiplusStartup(&token, &version2, nullptr), UnsupportedGdiplusVersion);
    EXPECT_EQ(GdiplusStartup(&token, nullptr, nullptr), InvalidParameter);
    EXPECT_EQ(GdiplusStartup(nullptr, &suppressed, nullptr), InvalidParameter);
    EXPECT_EQ(GdiplusStartup(&token, &suppressed, nullptr), InvalidParameter) << "no output for the hooks";
    const auto after = GetStartupCounters();
    // A refused call counts neither as a startup nor as running, so there is nothing to shut down
    // for it.
    EXPECT_EQ(after.startups, before.startups);
    EXPECT_EQ(after.running, before.running);

    // Both hooks start non-null, so a null afterwards was written by the call.
    GdiplusStartupOutput output{reinterpret_cast<void*>(1), reinterpret_cast<void*>(1)};
    ASSERT_EQ(GdiplusStartup(&token, &suppressed, &output), Ok);
    EXPECT_EQ(output.NotificationHook, nullptr);
    GdiplusShutdown(token);
}

TEST(GdiPlusStartup, TheSystemModuleExportsBothCalls)
{
    HMODULE module = LoadLibraryW(u"gdiplus.dll");
    ASSERT_NE(module, nullptr);
    using Startup = GpStatus (*)(ULONG_PTR*, const GdiplusStartupInput*, GdiplusStartupOutput*);
    using Shutdown = void (*)(ULONG_PTR);
    auto startup = reinterpret_cast<Startup>(GetProcAddress(module, "GdiplusStartup"));
    auto shutdown = reinterpret_cast<Shutdown>(GetProcAddress(module, "GdiplusShutdown"));
    ASSERT_TRUE(startup && shutdown);
    const auto before = GetStartupCounters();
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(startup(&token, &input, nullptr), Ok);
    // The counter moves although the call went through a looked-up pointer, so the module's export
    // and the directly linked functions share one state.
    EXPECT_EQ(GetStartupCounters().running, before.running + 1);
    shutdown(token);
    EXPECT_EQ(GetStartupCounters().running, before.running);
    EXPECT_TRUE(FreeLibrary(module));
}

} // namespace
