#include "LoadedPlugin.h"

#include "core/Module.h"
#include "core/Object.h"
#include "core/Resource.h"
#include "gdi/Bitmap.h"

#include <cstring>
#include <vector>

namespace {

constexpr char16_t kDescription[] = u"A comment system where visitor can leave a review with ratings.";

struct BufferCase {
    UINT size;
    int result;
    std::u16string received;
};

// Calls a text export with a buffer of `size` units followed by canary units.
void CheckBufferRule(int (*fn)(LPWSTR, UINT), std::u16string_view text, const char* name)
{
    constexpr char16_t kCanary = 0xBEEF;
    for (UINT size : {0u, 1u, 4u, 7u, 8u, 64u, 100u}) {
        std::vector<char16_t> buffer(size + 8, kCanary);
        int result = fn(buffer.data(), size);
        EXPECT_EQ(result, int(std::min<size_t>(size, text.size()))) << name << " size " << size;
        for (UINT i = size; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], kCanary) << name << " wrote past size " << size << " at " << i;
        if (size == 0) {
            EXPECT_EQ(buffer[0], kCanary) << name << ": size 0 writes nothing";
            continue;
        }
        size_t copied = std::min<size_t>(size - 1, text.size());
        EXPECT_EQ(std::u16string(buffer.data(), copied), std::u16string(text.substr(0, copied))) << name << size;
        EXPECT_EQ(buffer[copied], u'\0') << name << " size " << size;
    }
    EXPECT_EQ(fn(nullptr, 0), 0) << name;
    EXPECT_EQ(fn(nullptr, 50), int(std::min<size_t>(50, text.size()))) << name << ": a null buffer is not written";
}

TEST_F(LoadedPlugin, TextExportsFollowTheBufferRule)
{
    ASSERT_NE(toolbarText, nullptr);
    ASSERT_NE(description, nullptr);
    CheckBufferRule(toolbarText, u"Zurozev", "GetToolbarText");
    CheckBufferRule(description, kDescription, "GetDescription");

    char16_t seven[7];
    EXPECT_EQ(toolbarText(seven, 7), 7);
    EXPECT_EQ(std::u16string(seven), u"Zuroze") << "size 7 holds six letters and the terminator";
    char16_t whole[64];
    EXPECT_EQ(description(whole, 64), 63);
    EXPECT_EQ(std::u16string(whole), kDescription);
}

TEST_F(LoadedPlugin, ToolbarBitmapIsAnOrangeStarOnGrey)
{
    HBITMAP bitmap = toolbarBitmap();
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(bitmap, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    std::vector<std::uint32_t> px(256);
    GetBitmapBits(bitmap, 1024, px.data());
    EXPECT_EQ(px[0], 0xC0C0C0u) << "corner";
    EXPECT_EQ(px[15 * 16 + 15], 0xC0C0C0u);
    std::uint32_t centre = px[8 * 16 + 8];
    EXPECT_GT((centre >> 16) & 0xFF, 0xE0u) << "orange: strong red";
    EXPECT_GT((centre >> 8) & 0xFF, 0x60u) << "some green";
    EXPECT_LT(centre & 0xFF, 0x60u) << "little blue";
    EXPECT_TRUE(DeleteObject(bitmap)) << "the caller owns the handle";
    HBITMAP again = toolbarBitmap();
    EXPECT_NE(again, nullptr);
    DeleteObject(again);
}

TEST_F(LoadedPlugin, ExportsCarryTheirOrdinals)
{
    const char* names[] = {"GetToolbarBitmap", "GetToolbarText", "CreateExtensionObject", "DeleteExtensionObject",
                           "GetDescription"};
    auto* table = static_cast<const VmxExportOrdinal*>(dlsym(handle, VMX_EXPORT_ORDINALS_SYMBOL));
    ASSERT_NE(table, nullptr);
    HMODULE module = VmxModuleFromAddress(table);
    for (WORD ordinal = 1; ordinal <= 5; ++ordinal) {
        EXPECT_EQ(table[ordinal - 1].ordinal, ordinal);
        EXPECT_STREQ(table[ordinal - 1].name, names[ordinal - 1]);
        FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
        ASSERT_NE(byOrdinal, nullptr) << ordinal;
        EXPECT_EQ(reinterpret_cast<void*>(byOrdinal), dlsym(handle, names[ordinal - 1])) << names[ordinal - 1];
    }
    EXPECT_EQ(table[5].ordinal, 0) << "the table ends with ordinal 0";
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(6)), nullptr);
    EXPECT_EQ(GetProcAddress(module, "GetLastError"), nullptr) << "a platform function is not the plug-in's export";
}

TEST_F(LoadedPlugin, CreateAndDeleteObjectsIncludingNull)
{
    destroy(nullptr);
    CVellumoExtension* a = create();
    CVellumoExtension* b = create();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetVersion(), 11);
    destroy(a);
    EXPECT_EQ(b->GetVersion(), 11);
    destroy(b);
}

TEST(PluginModuleTest, TheModuleJoinsTheChainsWhileLoaded)
{
    EXPECT_EQ(CRuntimeClass::FromName("CFontStyle"), nullptr);
    void* handle = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    const CRuntimeClass* style = CRuntimeClass::FromName("CFontStyle");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_wSchema, 1u);
    HMODULE module = VmxModuleFromAddress(dlsym(handle, "GetToolbarBitmap"));
    EXPECT_TRUE(VmxModuleAttached(module));
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCE(32688), RT_BITMAP), nullptr);
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCE(31723), RT_BITMAP), nullptr);
    CBitmap badge;
    ASSERT_TRUE(badge.LoadBitmap(31723)) << "found through the chain";
    BITMAP info{};
    badge.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 302);
    EXPECT_EQ(info.bmHeight, 76);
    badge.DeleteObject();
    dlclose(handle);
    if (!dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        EXPECT_EQ(CRuntimeClass::FromName("CFontStyle"), nullptr) << "the class left with its module";
        EXPECT_FALSE(badge.LoadBitmap(31723));
    }
}

TEST(PluginModuleTest, LoadLibraryLoadsThePluginAndFreesIt)
{
    HMODULE module = LoadLibraryW(CString::FromUtf8(PluginPath()));
    ASSERT_NE(module, nullptr);
    auto text = reinterpret_cast<int (*)(LPWSTR, UINT)>(GetProcAddress(module, "GetToolbarText"));
    ASSERT_NE(text, nullptr);
    WCHAR buf[16];
    EXPECT_EQ(text(buf, 16), 7);
    WCHAR path[MAX_PATH];
    GetModuleFileNameW(module, path, MAX_PATH);
    EXPECT_EQ(CString(path), CString::FromUtf8(PluginPath()));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module)) << "freed once per load";
}

} // namespace
