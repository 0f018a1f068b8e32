#include "core/Module.h"
#include "core/LastError.h"
#include "core/Resource.h"
#include "core/Shell.h"

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

namespace {

std::string SelfPath()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    return std::string(buf, size_t(n));
}

TEST(ModuleTest, ModuleFileNameFollowsTheWindowsBufferRule)
{
    const CString self = CString::FromUtf8(SelfPath());
    WCHAR buf[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buf, MAX_PATH), DWORD(self.GetLength()));
    EXPECT_EQ(CString(buf), self);
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), buf, MAX_PATH), DWORD(self.GetLength()));

    WCHAR small[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(CString(small), self.Left(4));
    EXPECT_EQ(small[5], u'x') << "nothing is written past the size";
    EXPECT_EQ(GetModuleFileNameW(nullptr, nullptr, 10), 0u);
}

TEST(ModuleTest, ModulesAreTheObjectsThatHoldAnAddress)
{
    HMODULE platform = VmxModuleFromAddress(reinterpret_cast<const void*>(&GetLastError));
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform, GetModuleHandleW(nullptr));
    EXPECT_EQ(GetModuleHandleW(u"LIBVMXPLATFORM.SO"), platform);
    EXPECT_NE(VmxModuleFileName(platform).Find(u"libvmxplatform.so"), -1);
    EXPECT_EQ(VmxModuleFromAddress(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleW(u"no-such-module.so"), nullptr);
}

TEST(ModuleTest, SystemModulesStandForWindowsLibraries)
{
    HMODULE shfolder = LoadLibraryW(u"shfolder.DLL");
    ASSERT_NE(shfolder, nullptr);
    EXPECT_EQ(LoadLibraryW(u"C:\\Windows\\System32\\SHFolder.dll"), shfolder);
    EXPECT_EQ(GetProcAddress(shfolder, "SHGetFolderPathW"), reinterpret_cast<FARPROC>(&SHGetFolderPathW));
    EXPECT_EQ(GetProcAddress(shfolder, "SHGetFolderPathA"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(VmxModuleFileName(shfolder), CString(u"SHFolder.dll"));
    EXPECT_TRUE(FreeLibrary(shfolder));

    static int calls = 0;
    auto probe = +[]() { ++calls; };
    VmxRegisterSystemModule(u"probe.dll", {{"Probe", probe}});
    FARPROC fn = GetProcAddress(LoadLibraryW(u"PROBE.DLL"), "Probe");
    ASSERT_NE(fn, nullptr);
    fn();
    EXPECT_EQ(calls, 1);
}

TEST(ModuleTest, LoadLibraryRefusesWhatCannotBeLoaded)
{
    EXPECT_EQ(LoadLibraryW(u"/no/such/library.so"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(LoadLibraryW(u""), nullptr);
    int notAModule = 0;
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(&notAModule)));
    EXPECT_EQ(GetProcAddress(nullptr, "x"), nullptr);
}

} // namespace
