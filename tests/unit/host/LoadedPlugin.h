// The built Zurozev.vmx, opened with dlopen for one test and closed after it.
#pragma once
#include "VellumoInterface.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

inline std::string PluginPath()
{
    return VMX_BIN_DIR "/Zurozev.vmx";
}

class LoadedPlugin : public ::testing::Test {
protected:
    // RTLD_NOW resolves the function symbols the plug-in needs while it opens, so a missing one
    // fails the assertion below instead of stopping a test half way. When that assertion fails,
    // gtest skips the test body but still calls TearDown, which is why the handle is checked
    // there.
    void SetUp() override
    {
        handle = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        create = Fn<CVellumoExtension* (*)()>("CreateExtensionObject");
        destroy = Fn<void (*)(CVellumoExtension*)>("DeleteExtensionObject");
        toolbarText = Fn<int (*)(LPWSTR, UINT)>("GetToolbarText");
        description = Fn<int (*)(LPWSTR, UINT)>("GetDescription");
        toolbarBitmap = Fn<HBITMAP (*)()>("GetToolbarBitmap");
    }
    void TearDown() override
    {
        if (handle)
            dlclose(handle);
    }
    // T must match the export's real signature, since the cast checks nothing. A name the plug-in
    // does not export gives null.
    template <typename T> T Fn(const char* name) { return reinterpret_cast<T>(dlsym(handle, name)); }

    void* handle = nullptr;
    CVellumoExtension* (*create)() = nullptr;
    void (*destroy)(CVellumoExtension*) = nullptr;
    int (*toolbarText)(LPWSTR, UINT) = nullptr;
    int (*description)(LPWSTR, UINT) = nullptr;
    HBITMAP (*toolbarBitmap)() = nullptr;
};
