// The built Verdicta.vmx as a host loads it: its five exports, their ordinals and its vtable.
#include "core/Module.h"
#include "core/WinTypes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <iterator>
#include <string>

namespace {

// Opens the library afresh for each test and finds its functions by name, as a host would. The
// code of an object made by the library lives in the library, so a test has to destroy the object
// before TearDown closes the handle.
class VerdictaLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the library's symbols at once, so an unresolved one fails here with a
        // message from dlerror and not later in the middle of a call. RTLD_LOCAL keeps its names
        // from being used to resolve other libraries.
        handle = dlopen(VMX_BIN_DIR "/Verdicta.vmx", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, and the handle is then null.
        if (handle)
            dlclose(handle);
    }
    // Gives null for a name that the library does not export, so callers check the result before
    // calling it.
    template <typename T> T Fn(const char* name) { return reinterpret_cast<T>(dlsym(handle, name)); }
    void* handle = nullptr;
};

TEST_F(VerdictaLibrary, TextExportsKeepTheBufferRule)
{
    using TextFn = int (*)(LPWSTR, UINT);
    // If the text and its terminator fit, the result is the text's length; if the text is cut, it
    // is the buffer size. "Verdicta" has 8 characters, so size 9 holds it whole. Size 8 leaves
    // room for 7 and the terminator, yet returns 8 as well. Size 1 holds just the terminator.
    struct Case {
        const char* name;
        UINT size;
        std::u16string text;
        int result;
    } cases[] = {
        {"GetToolbarText", 4, u"Ver", 4},
        {"GetToolbarText", 100, u"Verdicta", 8},
        {"GetToolbarText", 9, u"Verdicta", 8},
        {"GetToolbarText", 8, u"Verdict", 8},
        {"GetDescription", 100, u"Display the results of review ratings extension.", 48},
        {"GetDescription", 1, u"", 1},
    };
    for (const Case& c : cases) {
        auto fn = Fn<TextFn>(c.name);
        ASSERT_NE(fn, nullptr) << c.name;
        // One element more than the largest size used, so that buffer[c.size] exists in each case
        // and can show a write past the end.
        char16_t buffer[101];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(fn(buffer, c.size), c.result) << c.name << " " << c.size;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.name << " " << c.size;
        EXPECT_EQ(buffer[c.size], u'#') << "nothing written beyond the buffer";
    }
}

TEST_F(VerdictaLibrary, ObjectsAndBitmapComeFromTheExports)
{
    auto create = Fn<void* (*)()>("CreateExtensionObject");
    auto destroy = Fn<void (*)(void*)>("DeleteExtensionObject");
    auto bitmap = Fn<HBITMAP (*)()>("GetToolbarBitmap");
    ASSERT_TRUE(create && destroy && bitmap);
    EXPECT_NE(bitmap(), nullptr) << "bitmap 32690 is embedded";
    void* object = create();
    ASSERT_NE(object, nullptr);
    // The vtable symbol starts with two 8-byte entries, the offset to top and the type
    // information. An object's pointer refers to the first function behind them, hence 16.
    // Equality proves that the object is exactly this class and not one derived from it.
    EXPECT_EQ(*static_cast<void**>(object), static_cast<char*>(dlsym(handle, "_ZTV17CVellumoExtension")) + 16);
    destroy(object);
    // A null pointer has to be accepted without effect, as delete does.
    destroy(nullptr);

    // ELF symbols carry no ordinals, so the library exports a table that pairs each name with its
    // number.
    auto* table = static_cast<const VmxExportOrdinal*>(dlsym(handle, VMX_EXPORT_ORDINALS_SYMBOL));
    ASSERT_NE(table, nullptr);
    const char* names[] = {"GetToolbarBitmap", "GetToolbarText", "CreateExtensionObject", "DeleteExtensionObject",
                           "GetDescription"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table[i].ordinal, i + 1);
        EXPECT_STREQ(table[i].name, names[i]);
    }
    // A null name ends the table, so a sixth export would fail here until it is added to the list
    // above.
    EXPECT_EQ(table[5].name, nullptr);
}

// Slot n (from 1) is vtable entry n + 1: the virtual destructor takes entries 0 and 1.
TEST_F(VerdictaLibrary, EveryVtableSlotIsTheExportedMemberOfThatName)
{
    // The order is the contract: callers reach a virtual function by its position, so a function
    // inserted in the middle would shift all those after it. GetHtml, for example, is entry 5 and
    // so slot 4. D1 is the plain destructor and D0 the one that also frees the object.
    const char* const symbols[] = {
        "_ZN17CVellumoExtensionD1Ev",
        "_ZN17CVellumoExtensionD0Ev",
        "_ZN17CVellumoExtension10GetVersionEv",
        "_ZN17CVellumoExtension4DrawEP5HDC__PK4RECT",
        "_ZN17CVellumoExtension10PropertiesEP6HWND__",
        "_ZN17CVellumoExtension7GetHtmlEPKDs",
        "_ZN17CVellumoExtension13GetHeaderHtmlEv",
        "_ZN17CVellumoExtension9CopyFilesEPKDsS1_",
        "_ZN17CVellumoExtension4MoveEPK4RECT",
        "_ZN17CVellumoExtension9SerializeER8CArchive",
        "_ZN17CVellumoExtension6UseDIVEv",
        "_ZN17CVellumoExtension14GetMinimumSizeERiS0_",
        "_ZN17CVellumoExtension10GetBkColorEv",
        "_ZN17CVellumoExtension10GetBkImageEv",
        "_ZN17CVellumoExtension13GetUniqueNameEv",
        "_ZN17CVellumoExtension13SetUniqueNameEPKDs",
        "_ZN17CVellumoExtension16SetSiteStructureEPKDs",
        "_ZN17CVellumoExtension5SetIDEi",
        "_ZN17CVellumoExtension13IncludePngFixEv",
        "_ZN17CVellumoExtension11GetURLCountEv",
        "_ZN17CVellumoExtension6GetURLEi",
        "_ZN17CVellumoExtension6SetURLEiPKDs",
        "_ZN17CVellumoExtension18GetStartofPageHTMLEv",
        "_ZN17CVellumoExtension13GetAssetCountEv",
        "_ZN17CVellumoExtension16GetAssetFileNameEi",
        "_ZN17CVellumoExtension16SetAssetFileNameEiPKDs",
        "_ZN17CVellumoExtension22GetDocumentReadyScriptEv",
        "_ZN17CVellumoExtension15IncludeResourceER12CStringArray",
        "_ZN17CVellumoExtension8GetThemeEv",
        "_ZN17CVellumoExtension17SetPublishFoldersER12CStringArray",
        "_ZN17CVellumoExtension13SetStyleSheetEPKDs",
        "_ZN17CVellumoExtension13SetRootFolderEPKDs",
        "_ZN17CVellumoExtension15SetSharedFolderEPKDs",
        "_ZN17CVellumoExtension18GetBeginOfBodyHTMLEv",
        "_ZN17CVellumoExtension16GetEndOfBodyHTMLEv",
        "_ZN17CVellumoExtension6GetCSSEv",
        "_ZN17CVellumoExtension12IncludeFontsER12CStringArray",
        "_ZN17CVellumoExtension14GetDisplayModeEv",
        "_ZN17CVellumoExtension18LoadBreakpointDataEii",
        "_ZN17CVellumoExtension16GetBreakPointCSSEiiii",
        "_ZN17CVellumoExtension20SetFontLibraryFolderEPKDsS1_",
        "_ZN17CVellumoExtension14GetFontLibraryEv",
    };
    auto** vtable = reinterpret_cast<void**>(static_cast<char*>(dlsym(handle, "_ZTV17CVellumoExtension")) + 16);
    ASSERT_NE(dlsym(handle, "_ZTV17CVellumoExtension"), nullptr);
    for (size_t i = 0; i < std::size(symbols); ++i) {
        void* member = dlsym(handle, symbols[i]);
        ASSERT_NE(member, nullptr) << symbols[i] << " is not exported";
        // Equal addresses prove that the entry leads to the class's own member, not to an
        // inherited one or a neighbour.
        EXPECT_EQ(vtable[i], member) << "entry " << i << " " << symbols[i];
    }
}

TEST_F(VerdictaLibrary, ReviewPluginOnlyMembersAreAbsent)
{
    // dlsym also searches the libraries this one depends on, so the names must not turn up there
    // either.
    for (const char* symbol : {"_ZN17CVellumoExtension11CreateFontsEv", "_ZN17CVellumoExtension15GetFontFileNameEv",
                               "_ZN17CVellumoExtension11InitGDIPlusEv", "_ZN17CVellumoExtension14ReleaseGDIPlusEv"})
        EXPECT_EQ(dlsym(handle, symbol), nullptr) << symbol;
}

} // namespace
