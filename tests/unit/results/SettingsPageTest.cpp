// Verdicta's settings page driven as a person drives it, checked on the archive bytes: Cancel
// changes nothing, OK without a change stores the same bytes (the hidden italic flag included),
// OK after edits stores exactly the edits; the library, font, size and icon lists; the database
// rule; the colour buttons.
#include "VellumoExtension.h"

#include "ColorPicker.h"
#include "core/Archive.h"
#include "core/MemFile.h"
#include "core/MessageBox.h"
#include "core/Shell.h"
#include "Person.h"
#include "support/TestFiles.h"
#include "ui/Controls.h"
#include "ui/Mouse.h"
#include "ui/PropertySheet.h"
#include "ui/UserInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Step = Person::Step;

Bytes Store(CVellumoExtension& e)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        e.Serialize(ar);
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

HWND PageOf(HWND sheet)
{
    auto* s = dynamic_cast<CPropertySheet*>(VmxAttachedObject(sheet));
    return s && s->GetActivePage() ? s->GetActivePage()->m_hWnd : nullptr;
}

HWND Item(HWND sheet, int id)
{
    HWND c = GetDlgItem(PageOf(sheet), id);
    EXPECT_TRUE(c) << id;
    return c;
}

void Expect(const CString& done)
{
    EXPECT_EQ(done, u"") << done.ToUtf8();
}

std::vector<std::string> Items(HWND combo)
{
    std::vector<std::string> items;
    for (const CString& s : VmxComboItems(combo))
        items.push_back(s.ToUtf8());
    return items;
}

std::string Selected(HWND combo)
{
    return VmxWindowText(combo).ToUtf8();
}

class SettingsPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        object.m_strStarsText = u"stars";
        object.m_strStarText = u"star";
        object.m_crText = 0x111111;
        object.m_crIcon = 0x222222;
        object.m_crIconActive = 0x333333;
        object.m_strFontName = u"DejaVu Sans";
        object.m_nFontSize = 14;
        object.m_bItalic = TRUE; // hidden on the page: must pass through unchanged
        object.m_strIconLibrary = u"Font Awesome";
        object.m_strIcon = u"star";
        object.m_nDatabaseType = 0;
        object.m_strDatabaseFile = u"reviews.php";
        oldBox = VmxSetMessageBoxSink([this](const VmxMessageBox& b) {
            boxes.push_back(b.text.ToUtf8());
            return IDOK;
        });
        oldShell = VmxSetShellSink([this](const VmxShellRequest&) {
            ++helpOpened;
            return TRUE;
        });
    }
    void TearDown() override
    {
        VmxSetMessageBoxSink(oldBox);
        VmxSetShellSink(oldShell);
        EXPECT_EQ(CColorPopup::LiveCount(), 0);
    }
    void Run(std::vector<Step> steps)
    {
        Person person(std::move(steps));
        object.Properties(nullptr);
    }
    static void Click(HWND sheet, int id) { Expect(VmxUserClick(GetDlgItem(sheet, id))); }

    CVellumoExtension object;
    std::vector<std::string> boxes;
    int helpOpened = 0;
    VmxMessageBoxSink oldBox;
    VmxShellSink oldShell;
};

TEST_F(SettingsPageTest, CancelChangesNothingWhateverWasEdited)
{
    const Bytes before = Store(object);
    Run({[](HWND s) { Expect(VmxUserReplaceText(Item(s, 5024), u"changed")); },
         [](HWND s) { Expect(VmxUserChoose(Item(s, 282), 0)); }, [](HWND s) { Expect(VmxUserChoose(Item(s, 277), 0)); },
         [](HWND s) { Expect(VmxUserChoose(Item(s, 5036), 1)); }, [](HWND s) { Click(s, IDCANCEL); }});
    EXPECT_EQ(Store(object), before);
}

TEST_F(SettingsPageTest, OkWithoutChangeStoresTheSameBytes)
{
    const Bytes before = Store(object);
    Run({[](HWND s) { Click(s, IDOK); }});
    EXPECT_EQ(Store(object), before);
    EXPECT_EQ(object.m_bItalic, TRUE);
}

// Without a font-library folder the disabled library list holds only "Font Awesome": a stored
// library it cannot show stays as it is on OK; one it shows by its beginning is stored as shown.
TEST_F(SettingsPageTest, OkWithoutChangeKeepsALibraryTheListCannotShow)
{
    struct Case {
        const char16_t* library;
        const char* shown;
        const char16_t* stored;
    } cases[] = {
        {u"Material Icons", "", u"Material Icons"},
        {u"glyphicons halflings", "", u"glyphicons halflings"},
        {u"Octicons", "", u"Octicons"},
        {u"font", "Font Awesome", u"Font Awesome"},
    };
    for (const Case& c : cases) {
        object.m_strIconLibrary = c.library;
        object.m_strIcon = u"star";
        const Bytes before = Store(object);
        std::string shown = "?";
        Run({[&](HWND s) { shown = Selected(Item(s, 276)); }, [](HWND s) { Click(s, IDOK); }});
        EXPECT_EQ(shown, c.shown) << CString(c.library).ToUtf8();
        EXPECT_EQ(object.m_strIconLibrary, CString(c.stored));
        EXPECT_EQ(object.m_strIcon, CString(u"star"));
        if (CString(c.library) == CString(c.stored)) {
            EXPECT_EQ(Store(object), before) << CString(c.library).ToUtf8();
        }
    }
}

TEST_F(SettingsPageTest, OkStoresExactlyTheEdits)
{
    object.m_nBarHeight = 10;
    Run({[](HWND s) { Expect(VmxUserReplaceText(Item(s, 5024), u"reviews")); },
         [](HWND s) { Expect(VmxUserChoose(Item(s, 282), 0)); }, // "6"
         [](HWND s) { Expect(VmxUserChoose(Item(s, 277), 0)); }, // "(none)"
         [](HWND s) { Expect(VmxUserSpin(Item(s, 5073), true, 3)); },
         [](HWND s) { Expect(VmxUserChoose(Item(s, 5036), 1)); },
         [](HWND s) { Expect(VmxUserReplaceText(Item(s, 5045), u"db.example")); },
         [](HWND s) {
             // The text colour through its popup: "Red" is cell 61.
             Expect(VmxUserClick(Item(s, 151)));
             auto* popup = dynamic_cast<CColorPopup*>(VmxAttachedObject(GetCapture()));
             ASSERT_TRUE(popup);
             RECT r{};
             popup->GetCellRect(61, &r);
             POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
             ClientToScreen(popup->m_hWnd, &p);
             Expect(VmxUserMouseClick(p));
         },
         [](HWND s) { Click(s, IDOK); }});
    EXPECT_EQ(object.m_strStarsText, CString(u"reviews"));
    EXPECT_EQ(object.m_nFontSize, 6);
    EXPECT_EQ(object.m_strIcon, CString());
    EXPECT_EQ(object.m_nBarHeight, 13);
    EXPECT_EQ(object.m_nDatabaseType, 1);
    EXPECT_EQ(object.m_strMySqlServer, CString(u"db.example"));
    EXPECT_EQ(object.m_crText, COLORREF(0x0000FF));
    // What was not edited stays.
    EXPECT_EQ(object.m_strStarText, CString(u"star"));
    EXPECT_EQ(object.m_crIcon, COLORREF(0x222222));
    EXPECT_EQ(object.m_strFontName, CString(u"DejaVu Sans"));
    EXPECT_EQ(object.m_strDatabaseFile, CString(u"reviews.php"));
    EXPECT_EQ(object.m_bItalic, TRUE);
}

// The font box lists the desktop's faces and selects the stored one; Arial, the default, also
// stands for a face the desktop does not have.
TEST_F(SettingsPageTest, TheFontBoxSelectsEachDesktopFace)
{
    struct Case {
        const char16_t* stored;
        const char* shown;
    } cases[] = {{u"Tahoma", "Tahoma"}, {u"Arial", "Arial"}, {u"verdana", "Verdana"}, {u"No Such Face", "Arial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.stored).ToUtf8());
        object.m_strFontName = c.stored;
        std::string shown;
        std::vector<std::string> items;
        Run({[&](HWND s) {
                 shown = Selected(Item(s, 5043));
                 items = Items(Item(s, 5043));
             },
             [](HWND s) { Click(s, IDCANCEL); }});
        EXPECT_EQ(shown, c.shown);
        for (const char* face : {"Tahoma", "Arial", "Verdana"})
            EXPECT_EQ(std::count(items.begin(), items.end(), face), 1) << face;
    }
}

TEST_F(SettingsPageTest, ListsAsThePageFillsThem)
{
    object.m_nFontSize = 17; // not offered: no selection, and the stored size stays
    object.m_strFontName = u"No Such Face";
    object.m_strIcon = u"sta"; // the first name that begins with it
    std::vector<std::string> sizes, icons;
    std::string font, icon, size;
    bool libraryEnabled = true, italicShown = true, fileShown = false, serverShown = true;
    Run({[&](HWND s) {
             sizes = Items(Item(s, 282));
             size = Selected(Item(s, 282));
             font = Selected(Item(s, 5043));
             icons = Items(Item(s, 277));
             icon = Selected(Item(s, 277));
             libraryEnabled = IsWindowEnabled(Item(s, 276));
             italicShown = IsWindowVisible(Item(s, 5039));
             fileShown = IsWindowVisible(Item(s, 5025));
             serverShown = IsWindowVisible(Item(s, 5045));
         },
         [](HWND s) { Click(s, IDOK); }});
    const std::vector<std::string> expectedSizes = {"6",   "7",   "8",   "9",   "10",  "11",  "12",  "13", "14",
                                                    "15",  "16",  "18",  "20",  "22",  "24",  "26",  "28", "32",
                                                    "36",  "40",  "48",  "56",  "64",  "72",  "80",  "88", "96",
                                                    "104", "112", "120", "128", "136", "144", "152", "160"};
    EXPECT_EQ(sizes, expectedSizes);
    EXPECT_EQ(size, "");
    EXPECT_EQ(object.m_nFontSize, 17);
    EXPECT_EQ(object.m_strFontName, CString(u"No Such Face"));
    ASSERT_EQ(icons.size(), 637u); // "(none)" and the 636 Font Awesome names
    EXPECT_EQ(icons[0], "(none)");
    EXPECT_EQ(icon.substr(0, 3), "sta");
    EXPECT_FALSE(libraryEnabled); // no font-library folder
    EXPECT_FALSE(italicShown);
    EXPECT_TRUE(fileShown);
    EXPECT_FALSE(serverShown);
}

TEST_F(SettingsPageTest, LibrariesFromTheFolderTree)
{
    TempDir libraries;
    for (const char* folder : {"Solid.Pro", "_private", "Octicons"})
        std::filesystem::create_directory(libraries / folder);
    std::ofstream(libraries / "notes.txt") << "a file";
    object.m_strFontLibraryFolder = CString::FromUtf8(libraries.path() + "/");
    object.m_strIconLibrary = u"octicons"; // found without regard to case
    std::vector<std::string> list;
    std::string selected;
    std::vector<std::string> icons;
    Run({[&](HWND s) {
             list = Items(Item(s, 276));
             selected = Selected(Item(s, 276));
             icons = Items(Item(s, 277));
         },
         [](HWND s) { Click(s, IDOK); }});
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "Font Awesome");
    std::vector<std::string> rest(list.begin() + 1, list.end());
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"Octicons", "Solid"}));
    EXPECT_EQ(selected, "Octicons");
    // A library without an icon map: "(none)" and the 94 printable characters but the blank.
    EXPECT_EQ(icons.size(), 95u);
    EXPECT_EQ(object.m_strIconLibrary, CString(u"Octicons")); // OK stores the list's text
}

TEST_F(SettingsPageTest, ABadNumberKeepsTheSheetOpenAndHelpOpensTheManual)
{
    const Bytes before = Store(object);
    bool stillOpen = false;
    Run({[](HWND s) { Expect(VmxUserReplaceText(Item(s, 5062), u"wide")); }, [](HWND s) { Click(s, IDHELP); },
         [](HWND s) { Click(s, IDOK); },
         [&](HWND s) {
             stillOpen = IsWindowVisible(s);
             Click(s, IDCANCEL);
         }});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes, std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(helpOpened, 1);
    EXPECT_EQ(Store(object), before);
}

} // namespace
