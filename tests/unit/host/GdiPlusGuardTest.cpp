// The plug-in object's GDI+ guard against the platform's real "GDIPLUS.DLL": a start through
// the exported InitGDIPlus is shut down by the last object's destructor, and a start still held
// when the plug-in unloads is shut down by the guard's own destructor.
#include "LoadedPlugin.h"

#include "core/Module.h"
#include "gdi/GdiPlusStartup.h"

namespace {

using vmx::gdiplus::GetStartupCounters;

class GdiPlusGuard : public LoadedPlugin {
protected:
    void SetUp() override
    {
        // Another test of this program may have put a stand-in under the module's name.
        VmxRegisterSystemModule(u"GDIPLUS.DLL", {{"GdiplusStartup", reinterpret_cast<FARPROC>(&GdiplusStartup)},
                                                 {"GdiplusShutdown", reinterpret_cast<FARPROC>(&GdiplusShutdown)}});
        LoadedPlugin::SetUp();
        initGdiPlus = Fn<BOOL (*)()>("_ZN17CVellumoExtension11InitGDIPlusEv");
        ASSERT_NE(initGdiPlus, nullptr);
    }
    BOOL (*initGdiPlus)() = nullptr;
};

TEST_F(GdiPlusGuard, TheLastObjectShutsDownTheStartOfInitGdiPlus)
{
    const auto start = GetStartupCounters();
    CVellumoExtension* a = create();
    CVellumoExtension* b = create();
    EXPECT_EQ(GetStartupCounters().startups, start.startups) << "objects alone start nothing";
    EXPECT_TRUE(initGdiPlus());
    EXPECT_EQ(GetStartupCounters().running, start.running + 1);
    destroy(a);
    EXPECT_EQ(GetStartupCounters().running, start.running + 1);
    destroy(b);
    EXPECT_EQ(GetStartupCounters().running, start.running);
    EXPECT_EQ(GetStartupCounters().shutdowns, start.shutdowns + 1);
}

TEST_F(GdiPlusGuard, UnloadingThePluginShutsDownAStartItStillHolds)
{
    const auto start = GetStartupCounters();
    EXPECT_TRUE(initGdiPlus());
    EXPECT_TRUE(initGdiPlus());
    EXPECT_EQ(GetStartupCounters().startups, start.startups + 1) << "a held token is not started again";
    ASSERT_EQ(dlclose(handle), 0);
    handle = nullptr;
    EXPECT_EQ(dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the plug-in is unloaded";
    const auto after = GetStartupCounters();
    EXPECT_EQ(after.running, start.running);
    EXPECT_EQ(after.shutdowns, start.shutdowns + 1);

    // Loaded again, the guard starts from nothing.
    handle = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    auto again = Fn<BOOL (*)()>("_ZN17CVellumoExtension11InitGDIPlusEv");
    EXPECT_TRUE(again());
    EXPECT_EQ(GetStartupCounters().startups, start.startups + 2);
    Fn<void (*)()>("_ZN17CVellumoExtension14ReleaseGDIPlusEv")();
    EXPECT_EQ(GetStartupCounters().running, start.running);
}

} // namespace
