/*
 * Checks that a plug-in loaded at run time and the host's declaration of the extension class agree
 * on the virtual table, and that objects behave when called through it. One test compares a live
 * object's table with the exported symbols and with the host's own indices. Another calls the
 * members on two objects side by side, and the last counts GDI+ start-ups and shut-downs through
 * registered fake functions. Objects come from the fixture's create() and go back through
 * destroy(), which matters here because the GDI+ guard counts live objects.
 */
#include "LoadedPlugin.h"

#include "core/Archive.h"
#include "core/MemFile.h"
#include "core/Module.h"
#include "support/TestFiles.h"

#include <cstring>

namespace {

// The vtable index that the host's declaration gives a virtual member (Itanium ABI: the member
// pointer holds 1 + the byte offset of the entry).
template <typename M> size_t HostIndex(M member)
{
    // A pointer to a member function is two words in this ABI: the entry code and an adjustment of
    // the object pointer. The language has no cast from it to an integer, so the bytes are copied
    // out, and the assertion stops the build where the sizes differ.
    struct {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } raw;
    static_assert(sizeof raw == sizeof member);
    std::memcpy(&raw, &member, sizeof raw);
    // Taking off the 1 leaves a byte offset. With 8-byte pointers GetVersion must give ptr 17, so
    // (17 - 1) / 8 = 2, its index behind the two destructor entries.
    return (raw.ptr - 1) / sizeof(void*);
}

// One row of the table: slot numbers count the destructor as a single slot 0, so a member's index
// in the vtable, and the expected hostIndex, is slot + 1.
struct Slot {
    int slot;
    const char* name;
    const char* symbol;
    size_t hostIndex;
};
// The one name yields both the text for messages and the member pointer, so a row for a member
// that the host does not declare fails to compile.
#define SLOT(n, name, symbol)                                                                                          \
    Slot                                                                                                               \
    {                                                                                                                  \
        n, #name, symbol, HostIndex(&CVellumoExtension::name)                                                          \
    }

TEST_F(LoadedPlugin, EveryVtableSlotIsThePluginsMemberOfThatName)
{
    // The mangled symbols encode the parameter types, so a plug-in member with other parameters is
    // not found by dlsym. Return types are not part of these names and go unchecked here.
    const Slot slots[] = {
        SLOT(1, GetVersion, "_ZN17CVellumoExtension10GetVersionEv"),
        SLOT(2, Draw, "_ZN17CVellumoExtension4DrawEP5HDC__PK4RECT"),
        SLOT(3, Properties, "_ZN17CVellumoExtension10PropertiesEP6HWND__"),
        SLOT(4, GetHtml, "_ZN17CVellumoExtension7GetHtmlEPKDs"),
        SLOT(5, GetHeaderHtml, "_ZN17CVellumoExtension13GetHeaderHtmlEv"),
        SLOT(6, CopyFiles, "_ZN17CVellumoExtension9CopyFilesEPKDsS1_"),
        SLOT(7, Move, "_ZN17CVellumoExtension4MoveEPK4RECT"),
        SLOT(8, Serialize, "_ZN17CVellumoExtension9SerializeER8CArchive"),
        SLOT(9, UseDIV, "_ZN17CVellumoExtension6UseDIVEv"),
        SLOT(10, GetMinimumSize, "_ZN17CVellumoExtension14GetMinimumSizeERiS0_"),
        SLOT(11, GetBkColor, "_ZN17CVellumoExtension10GetBkColorEv"),
        SLOT(12, GetBkImage, "_ZN17CVellumoExtension10GetBkImageEv"),
        SLOT(13, GetUniqueName, "_ZN17CVellumoExtension13GetUniqueNameEv"),
        SLOT(14, SetUniqueName, "_ZN17CVellumoExtension13SetUniqueNameEPKDs"),
        SLOT(15, SetSiteStructure, "_ZN17CVellumoExtension16SetSiteStructureEPKDs"),
        SLOT(16, SetID, "_ZN17CVellumoExtension5SetIDEi"),
        SLOT(17, IncludePngFix, "_ZN17CVellumoExtension13IncludePngFixEv"),
        SLOT(18, GetURLCount, "_ZN17CVellumoExtension11GetURLCountEv"),
        SLOT(19, GetURL, "_ZN17CVellumoExtension6GetURLEi"),
        SLOT(20, SetURL, "_ZN17CVellumoExtension6SetURLEiPKDs"),
        SLOT(21, GetStartofPageHTML, "_ZN17CVellumoExtension18GetStartofPageHTMLEv"),
        SLOT(22, GetAssetCount, "_ZN17CVellumoExtension13GetAssetCountEv"),
        SLOT(23, GetAssetFileName, "_ZN17CVellumoExtension16GetAssetFileNameEi"),
        SLOT(24, SetAssetFileName, "_ZN17CVellumoExtension16SetAssetFileNameEiPKDs"),
        SLOT(25, GetDocumentReadyScript, "_ZN17CVellumoExtension22GetDocumentReadyScriptEv"),
        SLOT(26, IncludeResource, "_ZN17CVellumoExtension15IncludeResourceER12CStringArray"),
        SLOT(27, GetTheme, "_ZN17CVellumoExtension8GetThemeEv"),
        SLOT(28, SetPublishFolders, "_ZN17CVellumoExtension17SetPublishFoldersER12CStringArray"),
        SLOT(29, SetStyleSheet, "_ZN17CVellumoExtension13SetStyleSheetEPKDs"),
        SLOT(30, SetRootFolder, "_ZN17CVellumoExtension13SetRootFolderEPKDs"),
        SLOT(31, SetSharedFolder, "_ZN17CVellumoExtension15SetSharedFolderEPKDs"),
        SLOT(32, GetBeginOfBodyHTML, "_ZN17CVellumoExtension18GetBeginOfBodyHTMLEv"),
        SLOT(33, GetEndOfBodyHTML, "_ZN17CVellumoExtension16GetEndOfBodyHTMLEv"),
        SLOT(34, GetCSS, "_ZN17CVellumoExtension6GetCSSEv"),
        SLOT(35, IncludeFonts, "_ZN17CVellumoExtension12IncludeFontsER12CStringArray"),
        SLOT(36, GetDisplayMode, "_ZN17CVellumoExtension14GetDisplayModeEv"),
        SLOT(37, LoadBreakpointData, "_ZN17CVellumoExtension18LoadBreakpointDataEii"),
        SLOT(38, GetBreakPointCSS, "_ZN17CVellumoExtension16GetBreakPointCSSEiiii"),
        SLOT(39, SetFontLibraryFolder, "_ZN17CVellumoExtension20SetFontLibraryFolderEPKDsS1_"),
        SLOT(40, GetFontLibrary, "_ZN17CVellumoExtension14GetFontLibraryEv"),
    };
    // The rows run from 1 to 40 without a gap; a row dropped by mistake would otherwise just leave
    // its slot untested.
    ASSERT_EQ(std::size(slots), 40u);
    CVellumoExtension* object = create();
    ASSERT_NE(object, nullptr);
    // The object's first word is its vtable pointer, which is read directly so that the entries
    // can be compared without calling them.
    void** vtable = *reinterpret_cast<void***>(object);
    // The virtual destructor takes two entries: the complete and the deleting destructor.
    EXPECT_EQ(vtable[0], dlsym(handle, "_ZN17CVellumoExtensionD1Ev"));
    EXPECT_EQ(vtable[1], dlsym(handle, "_ZN17CVellumoExtensionD0Ev"));
    // The _ZTV symbol marks the start of the whole table, where the offset to the top and the type
    // information pointer come first. They take 8 bytes each, so the object points 16 bytes
    // further in.
    EXPECT_EQ(static_cast<void*>(vtable), static_cast<char*>(dlsym(handle, "_ZTV17CVellumoExtension")) + 16)
        << "the object's vtable is the plug-in's own";
    for (const Slot& s : slots) {
        void* member = dlsym(handle, s.symbol);
        ASSERT_NE(member, nullptr) << s.name << " is not exported";
        // Both sides are held against the same index: slot 40 must be entry 41 in the plug-in's
        // table and in the host's declaration. If only one moved, a host call would land in
        // another member.
        EXPECT_EQ(vtable[s.slot + 1], member) << "slot " << s.slot << " " << s.name;
        EXPECT_EQ(s.hostIndex, size_t(s.slot + 1)) << "the host declares " << s.name << " elsewhere";
    }
    destroy(object);
}

TEST_F(LoadedPlugin, TwoObjectsAnswerEverySlot)
{
    CVellumoExtension* a = create();
    CVellumoExtension* b = create();
    ASSERT_TRUE(a && b);
    TempDir publish;
    RECT rect{0, 0, 400, 300};

    EXPECT_EQ(a->GetVersion(), 11);
    // Calls without an expectation pass by returning. Null devices, rectangles, windows and texts
    // are among their arguments, so the members have to accept them.
    a->Draw(nullptr, &rect);
    a->Draw(nullptr, nullptr);
    a->Properties(nullptr);
    a->GetHtml(u"");
    a->GetHtml(nullptr);
    a->GetHeaderHtml();
    a->CopyFiles(publish.Wide() + u"/", u"");
    // The rectangle is 400 wide and 300 high, and its height has to show up in the style sheet.
    // Find gives -1 when the text is absent, hence the comparison with 0.
    a->Move(&rect);
    EXPECT_GE(a->GetCSS().Find(u"300px"), 0) << U8(a->GetCSS());
    a->Move(nullptr);
    {
        CMemFile memory;
        CArchive archive(&memory, CArchive::store);
        a->Serialize(archive);
        // Closing flushes what the archive still buffers; before that the memory file may be
        // shorter than what was serialized. The write also leaves the position at the end, so it
        // is moved back before reading.
        archive.Close();
        ASSERT_GE(memory.GetLength(), 4u);
        memory.SeekToBegin();
        BYTE version[4];
        memory.Read(version, 4);
        // The bytes are joined lowest first, so the stream has to begin with 0x65, 0, 0, 0, which
        // is 101.
        EXPECT_EQ(version[0] | version[1] << 8 | version[2] << 16 | version[3] << 24, 101);
    }
    EXPECT_EQ(a->UseDIV(), 1);
    int width = 0, height = 0;
    a->GetMinimumSize(width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 10);
    // The URL getter is asked for an index below zero and for one beyond the count, and has to
    // answer with empty text in both cases.
    for (const CString& empty :
         {a->GetBkColor(), a->GetBkImage(), a->GetUniqueName(), a->GetStartofPageHTML(), a->GetDocumentReadyScript(),
          a->GetTheme(), a->GetBeginOfBodyHTML(), a->GetEndOfBodyHTML(), a->GetBreakPointCSS(768, 400, 300, 0),
          a->GetURL(0), a->GetURL(-1), a->GetURL(5)})
        EXPECT_TRUE(empty.IsEmpty()) << U8(empty);
    a->SetUniqueName(u"name");
    a->SetUniqueName(nullptr);
    EXPECT_TRUE(a->GetUniqueName().IsEmpty());
    a->SetSiteStructure(u"<site><page name=\"index\"/></site>");
    a->SetSiteStructure(nullptr);
    a->SetID(7);
    EXPECT_EQ(a->IncludePngFix(), 0);
    EXPECT_EQ(a->GetURLCount(), 0);
    // The URL count is 0, and setting a URL does not change what the getter returns.
    a->SetURL(0, u"http://localhost/");
    EXPECT_TRUE(a->GetURL(0).IsEmpty());

    EXPECT_EQ(a->GetAssetCount(), 0);
    // The index does not select anything here: a name stored at 3 is read back at 5 and at 0, and
    // the count is 1. A null name brings the count back to 0.
    a->SetAssetFileName(3, u"/srv/images/bg.png");
    EXPECT_EQ(a->GetAssetCount(), 1);
    EXPECT_EQ(a->GetAssetFileName(5), CString(u"/srv/images/bg.png"));
    EXPECT_EQ(a->GetAssetFileName(0), CString(u"/srv/images/bg.png"));
    EXPECT_TRUE(b->GetAssetFileName(0).IsEmpty()) << "objects keep their own settings";
    a->SetAssetFileName(0, nullptr);
    EXPECT_EQ(a->GetAssetCount(), 0);

    // The list starts with one entry of its own, so a size of 1 afterwards shows that neither call
    // added to it.
    CStringArray list;
    list.Add(u"kept");
    a->IncludeResource(list);
    a->IncludeFonts(list);
    EXPECT_EQ(list.GetSize(), 1) << "no resource and no font is added";
    CStringArray rows;
    rows.Add(u"png|images");
    a->SetPublishFolders(rows);
    a->SetStyleSheet(u"body {}");
    a->SetRootFolder(publish.Wide());
    a->SetSharedFolder(publish.Wide());
    EXPECT_EQ(a->GetDisplayMode(), 1);
    a->LoadBreakpointData(768, 0);
    a->SetFontLibraryFolder(u"/usr/share/fonts/icons", u"/usr/share/fonts/fa");
    a->SetFontLibraryFolder(nullptr, nullptr);
    a->GetFontLibrary();
    EXPECT_EQ(b->GetVersion(), 11);
    destroy(a);
    destroy(b);
}

// A stand-in for GDIPLUS.DLL that counts start-ups and shut-downs.
struct FakeGdiPlus {
    // The fakes are handed over as plain function pointers and can carry no state, so the counters
    // are static. They last for the whole process, which is why the test compares them with values
    // taken at its start.
    static inline int startups = 0;
    static inline int shutdowns = 0;
    static inline ULONG_PTR lastShutdownToken = 0;
    static int Startup(ULONG_PTR* token, const void*, void*)
    {
        // Counting comes before the token is made, so the first start hands out 1001 and each
        // later start a different, non-zero token.
        ++startups;
        *token = 1000 + ULONG_PTR(startups);
        // 0 is the GDI+ status Ok.
        return 0;
    }
    static void Shutdown(ULONG_PTR token)
    {
        ++shutdowns;
        lastShutdownToken = token;
    }
};

TEST_F(LoadedPlugin, TheGdiPlusGuardCountsObjectsAndShutsDownOnlyItsOwnStart)
{
    // The fakes have to be registered before the guard is first asked to start GDI+, or the
    // counters would not see that start. The casts drop the signatures, so the fakes must keep the
    // parameters the plug-in calls them with.
    VmxRegisterSystemModule(u"GDIPLUS.DLL", {{"GdiplusStartup", reinterpret_cast<FARPROC>(&FakeGdiPlus::Startup)},
                                             {"GdiplusShutdown", reinterpret_cast<FARPROC>(&FakeGdiPlus::Shutdown)}});
    // Both guard functions are called without an object, through the addresses of their exported
    // symbols.
    auto initGdiPlus = Fn<BOOL (*)()>("_ZN17CVellumoExtension11InitGDIPlusEv");
    auto releaseGdiPlus = Fn<void (*)()>("_ZN17CVellumoExtension14ReleaseGDIPlusEv");
    ASSERT_TRUE(initGdiPlus && releaseGdiPlus);
    const int startups = FakeGdiPlus::startups, shutdowns = FakeGdiPlus::shutdowns;

    destroy(create());
    EXPECT_EQ(FakeGdiPlus::startups, startups) << "objects alone never start GDI+";
    EXPECT_EQ(FakeGdiPlus::shutdowns, shutdowns);

    CVellumoExtension* a = create();
    CVellumoExtension* b = create();
    // Two requests while a and b are alive lead to one start, so requests are not counted; only
    // the number of live objects decides when the shut-down comes.
    EXPECT_TRUE(initGdiPlus());
    EXPECT_TRUE(initGdiPlus());
    EXPECT_EQ(FakeGdiPlus::startups, startups + 1) << "a held token is not started again";
    destroy(a);
    EXPECT_EQ(FakeGdiPlus::shutdowns, shutdowns) << "one object is still alive";
    destroy(b);
    EXPECT_EQ(FakeGdiPlus::shutdowns, shutdowns + 1) << "the last object shuts the guard's start down";
    // The token has to be the one from the guard's own start: with no earlier starts that is 1000
    // + 0 + 1 = 1001.
    EXPECT_EQ(FakeGdiPlus::lastShutdownToken, ULONG_PTR(1000 + startups + 1));

    // After a complete shut-down the guard can start again. An explicit release shuts down at once
    // although c is still alive, and it drops the token, so destroying c does not shut down a
    // second time.
    CVellumoExtension* c = create();
    EXPECT_TRUE(initGdiPlus());
    EXPECT_EQ(FakeGdiPlus::startups, startups + 2);
    releaseGdiPlus();
    EXPECT_EQ(FakeGdiPlus::shutdowns, shutdowns + 2);
    destroy(c);
    EXPECT_EQ(FakeGdiPlus::shutdowns, shutdowns + 2) << "nothing is left to shut down";
}

} // namespace
