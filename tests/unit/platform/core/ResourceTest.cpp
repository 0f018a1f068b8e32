#include "core/Resource.h"
#include "core/ExtensionModule.h"
#include "core/LastError.h"
#include "core/Module.h"
#include "gdi/Bitmap.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

std::string Fixture(const char* name)
{
    return ReadFile(std::string(VMX_SOURCE_DIR "/tests/unit/platform/core/fixtures/") + name);
}

std::string BytesOf(HMODULE module, HRSRC res)
{
    HGLOBAL data = LoadResource(module, res);
    const void* p = LockResource(data);
    return p ? std::string(static_cast<const char*>(p), SizeofResource(module, res)) : std::string();
}

TEST(ResourceTest, FindsByTextOrNumberWithoutRegardToCase)
{
    struct Case {
        LPCWSTR name;
        LPCWSTR type;
        const char* file;
    } cases[] = {
        {u"Sample.js", u"JS", "sample.js"},
        {u"SAMPLE.JS", u"js", "sample.js"},
        {MAKEINTRESOURCE(9), RT_BITMAP, "not-a-bitmap.txt"},
        {u"#9", u"#2", "not-a-bitmap.txt"},
        {MAKEINTRESOURCE(300), RT_RCDATA, "not-a-bitmap.txt"},
    };
    for (const Case& c : cases) {
        HRSRC res = FindResourceW(nullptr, c.name, c.type);
        ASSERT_NE(res, nullptr) << c.file;
        EXPECT_EQ(BytesOf(nullptr, res), Fixture(c.file));
        EXPECT_EQ(FindResourceW(GetModuleHandleW(nullptr), c.name, c.type), res);
    }
}

TEST(ResourceTest, MissingOrForeignResourcesGiveNull)
{
    struct Case {
        LPCWSTR name;
        LPCWSTR type;
    } cases[] = {
        {u"sample.js", u"PHP"},           {u"9", RT_BITMAP}, // the text "9" is not the number 9
        {MAKEINTRESOURCE(10), RT_BITMAP}, {u"#", RT_BITMAP}, {u"#99999", RT_BITMAP}, {u"Sample", u"JS"},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(FindResourceW(nullptr, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    }
    EXPECT_EQ(FindResourceW(nullptr, nullptr, u"JS"), nullptr);
    // The platform library holds none of the program's resources.
    HMODULE platform = VmxModuleFromAddress(reinterpret_cast<const void*>(&FindResourceW));
    EXPECT_EQ(FindResourceW(platform, u"Sample.js", u"JS"), nullptr);

    int notAResource = 0;
    auto* bogus = reinterpret_cast<HRSRC>(&notAResource);
    EXPECT_EQ(LoadResource(nullptr, bogus), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, bogus), 0u);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(LockResource(reinterpret_cast<HGLOBAL>(&notAResource)), nullptr);
    HRSRC real = FindResourceW(nullptr, u"Sample.js", u"JS");
    EXPECT_EQ(LoadResource(platform, real), nullptr) << "a handle of another module";
}

TEST(ResourceTest, ChainLooksInTheApplicationFirst)
{
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxFindResourceHandle(u"Sample.js", u"JS"), GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxFindResourceHandle(u"missing", u"JS"), AfxGetResourceHandle());
    std::vector<HMODULE> chain = VmxChainModules();
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front(), GetModuleHandleW(nullptr));
}

TEST(ResourceTest, ChainJoinsAndLeavesWithTheExtensionModule)
{
    HMODULE platform = VmxModuleFromAddress(reinterpret_cast<const void*>(&FindResourceW));
    AFX_EXTENSION_MODULE state;
    EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
    EXPECT_FALSE(state.bInitialized);
    ASSERT_TRUE(AfxInitExtensionModule(state, platform));
    EXPECT_EQ(state.hResource, platform);
    new CDynLinkLibrary(state);
    std::vector<HMODULE> chain = VmxChainModules();
    EXPECT_EQ(chain.back(), platform);
    AfxTermExtensionModule(state);
    chain = VmxChainModules();
    EXPECT_EQ(std::find(chain.begin(), chain.end(), platform), chain.end());
}

TEST(ResourceTest, LoadBitmapOfAResourceThatIsNoBitmapGivesNull)
{
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(9)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(12345)), nullptr);
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(9));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
}

} // namespace
