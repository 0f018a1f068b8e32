// The Style page's store against its table: categories and items in order, descriptions,
// cell kinds with their limits and entries, and the member each item shows.
#include "StylePageFixture.h"

#include "IconTables.h"
#include "sheet/GridCellFontComboBox.h"
#include "sheet/GridCellUpDownRange.h"

#include "grid/GridCellBool.h"
#include "grid/GridCellColor.h"

#include <filesystem>
#include <fstream>

namespace {

// What a cell is and what it shows, as one text: "colour 1, 2, 3", "check 1", "spin 3 0..99",
// "font DejaVu Sans", "size 18", "combo star".
std::string Describe(const CExtGridCell* cell)
{
    if (auto* c = dynamic_cast<const CExtGridCellColor*>(cell)) {
        EXPECT_EQ(c->TextModeGet(), CExtGridCellColor::eTextRGB);
        EXPECT_EQ(c->CustomColorButtonTextGet(), u"More colors...");
        return "colour " + c->TextGet().ToUtf8();
    }
    if (auto* c = dynamic_cast<const CExtGridCellBool*>(cell))
        return std::string("check ") + (c->GetCheck() ? "1" : "0");
    if (auto* c = dynamic_cast<const CExtGridCellUpDownRange*>(cell))
        return "spin " + std::to_string(c->ValueGet()) + " " + std::to_string(c->m_nMin) + ".." +
               std::to_string(c->m_nMax);
    if (auto* c = dynamic_cast<const CExtGridCellFontComboBox*>(cell))
        return "font " + c->TextGet().ToUtf8();
    if (auto* c = dynamic_cast<const CExtGridCellComboBox*>(cell))
        return (c->PickListGet() ? "size " : "combo ") + c->TextGet().ToUtf8();
    return "unknown";
}

struct Row {
    const char* category;
    const char* item;
    const char* description;
    std::string cell;
};

const Row kRows[] = {
    {"General", "Background Color", "Specifies the background color", "colour 1, 2, 3"},
    {"General", "Background Transparent", "Specifies whether to use a transparent background", "check 1"},
    {"General", "Border Color", "Specifies the border color", "colour 7, 8, 9"},
    {"General", "Border Width", "Specifies the border width", "spin 3 0..99"},
    {"General", "Font Family", "Specifies the font name", "font DejaVu Sans"},
    {"General", "Full Height", "Automatically adjust the height of the review system according to the contents.",
     "check 0"},
    {"General", "Full Width", "Specifies whether the review system is full width when used inside a layout grid.",
     "check 1"},
    {"General", "Spacing", "Specifies the spacing between reviews", "spin 15 0..99"},
    {"Button", "Background Color", "Specifies the background color", "colour 0, 60, 0"},
    {"Button", "Bold", "Specifies whether to use Bold style", "check 0"},
    {"Button", "Border Color", "Specifies the border color", "colour 0, 0, 60"},
    {"Button", "Font Size", "Specifies the font size", "size 16"},
    {"Button", "Text Color", "Specifies the text color", "colour 60, 0, 0"},
    {"Form Title", "Bold", "Specifies whether to use Bold style", "check 1"},
    {"Form Title", "Font Size", "Specifies the font size", "size 18"},
    {"Form Title", "Text Color", "Specifies the text color", "colour 10, 0, 0"},
    {"Review Header", "Border Color", "Specifies the border color", "colour 0, 0, 30"},
    {"Review Header", "Bold", "Specifies whether to use Bold style", "check 1"},
    {"Review Header", "Font Size", "Specifies the font size", "size 14"},
    {"Review Header", "Text Color", "Specifies the text color", "colour 30, 0, 0"},
    {"Review", "Background Color", "Specifies the background color", "colour 0, 20, 0"},
    {"Review", "Bold", "Specifies whether to use Bold style", "check 0"},
    {"Review", "Font Size", "Specifies the font size", "size 12"},
    {"Review", "Text Color", "Specifies the text color", "colour 20, 0, 0"},
    {"Form Controls", "Background Color", "Specifies the background color", "colour 0, 40, 0"},
    {"Form Controls", "Bold", "Specifies whether to use Bold style", "check 0"},
    {"Form Controls", "Border Color", "Specifies the border color", "colour 0, 0, 40"},
    {"Form Controls", "Border Radius", "Specifies the border radius", "spin 4 0..99"},
    {"Form Controls", "Focus Color", "Specifies the color of the input focus outline", "colour 4, 5, 6"},
    {"Form Controls", "Font Size", "Specifies the font size", "size 13"},
    {"Form Controls", "Text Color", "Specifies the text color", "colour 40, 0, 0"},
    {"Navigation", "Background Color", "Specifies the background color", "colour 0, 50, 0"},
    {"Navigation", "Bold", "Specifies whether to use Bold style", "check 1"},
    {"Navigation", "Border Color", "Specifies the border color", "colour 0, 0, 50"},
    {"Navigation", "Font Size", "Specifies the font size", "size 11"},
    {"Navigation", "Text Color", "Specifies the text color", "colour 50, 0, 0"},
    {"Rating Stars", "Icon", "Specifies the icon for the rating", "combo star"},
    {"Rating Stars", "Icon Color", "Specifies the icon color", "colour 70, 71, 72"},
    {"Rating Stars", "Icon Color - active", "Specifies the active icon color", "colour 73, 74, 75"},
    {"Rating Stars", "Icon Library", "Specifies the icon library", "combo Font Awesome"},
    {"Rating Stars", "Icon Size", "Specifies the icon size", "spin 21 0..999"},
};

TEST_F(StylePageFixture, TheStoreHoldsTheTableInOrderWithEachMembersValue)
{
    Open();
    CExtPropertyStore* store = page.m_pPropertyStore;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->NameGet(), u"Extension");
    EXPECT_EQ(page.m_wndPropertyGrid.GetPropertyStore(), store) << "the grid shows it";

    size_t next = 0;
    std::vector<std::string> categories;
    for (int c = 0; c < store->ItemCount(); ++c) {
        CExtPropertyItem* category = store->ItemGetAt(c);
        ASSERT_TRUE(category->IsKindOf(RUNTIME_CLASS(CExtPropertyCategory)));
        EXPECT_EQ(category->DescriptionGet(), u"");
        categories.push_back(category->NameGet().ToUtf8());
        for (int i = 0; i < category->ItemCount(); ++i, ++next) {
            ASSERT_LT(next, std::size(kRows));
            const Row& row = kRows[next];
            auto* value = dynamic_cast<CExtPropertyValue*>(category->ItemGetAt(i));
            ASSERT_NE(value, nullptr);
            SCOPED_TRACE(std::string(row.category) + "/" + row.item);
            EXPECT_EQ(category->NameGet().ToUtf8(), row.category);
            EXPECT_EQ(value->NameGet().ToUtf8(), row.item);
            EXPECT_EQ(value->DescriptionGet().ToUtf8(), row.description);
            EXPECT_EQ(Describe(value->CurrentCellGet()), row.cell);
            EXPECT_EQ(Describe(value->ResetCellGet()), row.cell) << "Reset returns to the opening value";
            EXPECT_NE(value->CurrentCellGet(), value->ResetCellGet());
        }
    }
    EXPECT_EQ(next, std::size(kRows));
    EXPECT_EQ(categories, (std::vector<std::string>{"General", "Button", "Form Title", "Review Header", "Review",
                                                    "Form Controls", "Navigation", "Rating Stars"}));
}

TEST_F(StylePageFixture, ListsOfTheComboCells)
{
    std::filesystem::create_directories(libraries / "Solid.Pro");
    std::filesystem::create_directories(libraries / "User Collection");
    std::filesystem::create_directories(libraries / "user collection");
    std::filesystem::create_directories(libraries / "_hidden");
    std::filesystem::create_directories(libraries / "Font Awesome");
    std::ofstream(libraries / "notes.txt") << "x";
    page.m_styleButton.m_nFontSize = 17; // not one of the sizes
    page.m_styleFormControls.m_strFontName = u"No Such Face";
    Open();

    auto* library = dynamic_cast<CExtGridCellComboBox*>(Value(u"Rating Stars/Icon Library").CurrentCellGet());
    ASSERT_NE(library, nullptr);
    // The folder search lists names in the order of their upper-case forms ("_" after the
    // letters); "User Collection" (exactly), "_hidden" and the file are left out, and the
    // name before the last dot is the title.
    EXPECT_EQ(library->DropDownEntries(),
              (std::vector<CString>{u"Font Awesome", u"Font Awesome", u"Solid", u"user collection"}));
    EXPECT_EQ(library->SelectedIndex(), 0);

    auto* icon = dynamic_cast<CExtGridCellComboBox*>(Value(u"Rating Stars/Icon").CurrentCellGet());
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->EntryCount(), kFontAwesomeIconCount);
    EXPECT_EQ(icon->EntryText(0), CString(g_fontAwesomeIcons[0].name));
    EXPECT_EQ(icon->EntryText(635), CString(g_fontAwesomeIcons[635].name));
    EXPECT_EQ(icon->EntryText(icon->SelectedIndex()), u"star");

    auto* size = dynamic_cast<CExtGridCellComboBox*>(Value(u"Button/Font Size").CurrentCellGet());
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->DropDownEntries(),
              (std::vector<CString>{u"6",  u"7",  u"8",  u"9",  u"10", u"11", u"12", u"13", u"14",
                                    u"15", u"16", u"18", u"20", u"22", u"24", u"26", u"28", u"32",
                                    u"36", u"40", u"48", u"56", u"64", u"72", u"80", u"96"}));
    EXPECT_EQ(size->SelectedIndex(), -1);
    EXPECT_EQ(size->TextGet(), u"") << "no selection and no text";
    EXPECT_TRUE(size->PickListGet());

    auto* font = dynamic_cast<CExtGridCellComboBox*>(Value(u"General/Font Family").CurrentCellGet());
    ASSERT_NE(font, nullptr);
    std::vector<CString> faces = font->DropDownEntries();
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
    EXPECT_NE(std::find(faces.begin(), faces.end(), CString(u"DejaVu Sans")), faces.end());
    // The face is not installed: "Arial", a face of the desktop, is selected instead.
    ASSERT_GE(font->SelectedIndex(), 0);
    EXPECT_EQ(font->EntryText(font->SelectedIndex()), u"Arial");
    EXPECT_EQ(font->TextGet(), u"Arial");
    EXPECT_EQ(page.m_styleFormControls.m_strFontName, u"No Such Face") << "kept until edited";
}

// Each face the settings name as a default is on the desktop: the "Font Family" cell lists and
// selects it, and a Reset or an Enter in the untouched cell stores the face, never an empty one.
TEST(StyleFontFamilyTest, EachDesktopFaceIsSelectedAndResetOrEnterStoresIt)
{
    for (const char16_t* face : {u"Tahoma", u"Arial", u"Verdana"}) {
        SCOPED_TRACE(CString(face).ToUtf8());
        TempDir libraries;
        CRecordingStylePage page;
        SetDistinctMembers(page);
        page.m_styleFormControls.m_strFontName = face;
        page.m_strFontLibraryFolder = CString::FromUtf8(libraries.path() + "/");
        ASSERT_TRUE(page.VmxCreateFromTemplate(nullptr, true));
        page.ShowWindow(SW_SHOW);
        CExtPropertyValue* value = VmxGridFindValue(page.m_wndPropertyGrid, u"General/Font Family");
        ASSERT_NE(value, nullptr);
        auto* cell = dynamic_cast<CExtGridCellComboBox*>(value->CurrentCellGet());
        ASSERT_NE(cell, nullptr);
        const std::vector<CString> entries = cell->DropDownEntries();
        EXPECT_EQ(std::count(entries.begin(), entries.end(), CString(face)), 1);
        ASSERT_GE(cell->SelectedIndex(), 0);
        EXPECT_EQ(cell->EntryText(cell->SelectedIndex()), face);

        page.m_styleFormControls.m_strFontName = u"changed";
        EXPECT_EQ(VmxGridUserReset(page.m_wndPropertyGrid, *value), u"");
        EXPECT_EQ(page.m_styleFormControls.m_strFontName, face) << "Reset";
        page.m_styleFormControls.m_strFontName = u"changed";
        EXPECT_EQ(VmxGridUserType(page.m_wndPropertyGrid, *value, u""), u"");
        EXPECT_EQ(VmxGridUserKey(page.m_wndPropertyGrid, *value, VK_RETURN), u"");
        EXPECT_EQ(page.m_styleFormControls.m_strFontName, face) << "Enter";
        page.DestroyWindow();
    }
}

TEST(StyleFontListTest, OnlyTrueTypeTextFacesAreTakenOnceAndSorted)
{
    struct Face {
        const char16_t* name;
        DWORD type;
        BYTE charSet;
    } faces[] = {
        {u"Verdana", TRUETYPE_FONTTYPE, ANSI_CHARSET}, {u"Symbol", TRUETYPE_FONTTYPE, SYMBOL_CHARSET},
        {u"@MS Mincho", TRUETYPE_FONTTYPE, 128},       {u"Courier", RASTER_FONTTYPE, ANSI_CHARSET},
        {u"Printer", DEVICE_FONTTYPE, ANSI_CHARSET},   {u"arial", TRUETYPE_FONTTYPE, ANSI_CHARSET},
        {u"Arial", TRUETYPE_FONTTYPE, ANSI_CHARSET},   {u"Tahoma", TRUETYPE_FONTTYPE, DEFAULT_CHARSET},
        {u"MS Mincho", TRUETYPE_FONTTYPE, 128},        {u"Zed", TRUETYPE_FONTTYPE | RASTER_FONTTYPE, 0},
    };
    CExtGridCellComboBox cell;
    for (const Face& f : faces) {
        LOGFONTW lf{};
        lf.lfCharSet = f.charSet;
        std::u16string name = f.name;
        std::copy(name.begin(), name.end(), lf.lfFaceName);
        TEXTMETRICW tm{};
        EXPECT_EQ(CStyleExPage::EnumFontProc(&lf, &tm, f.type, reinterpret_cast<LPARAM>(&cell)), 1);
    }
    // Sorted with case, code unit by code unit; the first of two faces that differ in case stays.
    EXPECT_EQ(cell.DropDownEntries(), (std::vector<CString>{u"MS Mincho", u"Tahoma", u"Verdana", u"arial"}));
}

TEST(StyleComboListTest, FieldsOfTheListBecomeEntriesAndTheSelectionIgnoresCase)
{
    struct Case {
        const char16_t* list;
        const char16_t* selected;
        std::vector<CString> entries;
        int selection;
        const char16_t* text;
    } cases[] = {
        {u"a|B|c", u"b", {u"a", u"B", u"c"}, 1, u"B"},
        {u"", u"x", {u""}, -1, u"x"},
        {u"a||b", u"", {u"a", u"", u"b"}, 1, u""},
        {u"a|b|", u"z", {u"a", u"b", u""}, -1, u"z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.list).ToUtf8());
        CExtGridCellComboBox cell;
        FillComboFromList(cell, c.list, c.selected);
        EXPECT_EQ(cell.DropDownEntries(), c.entries);
        EXPECT_EQ(cell.SelectedIndex(), c.selection);
        EXPECT_EQ(cell.TextGet(), c.text);
    }
}

} // namespace

namespace {

TEST(StyleFullWidthTest, FullWidthShowsCheckedOnlyForDisplayModeOne)
{
    for (int mode : {0, 1, 2, -1}) {
        SCOPED_TRACE(mode);
        CStyleExPage page;
        SetDistinctMembers(page);
        page.m_nDisplayMode = mode;
        CExtPropertyStore* store = page.CreatePropertyStore();
        EXPECT_EQ(page.CreatePropertyStore(), store) << "built once";
        auto* value = dynamic_cast<CExtPropertyValue*>(store->ItemGetByName(u"General")->ItemGetByName(u"Full Width"));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(static_cast<CExtGridCellBool*>(value->CurrentCellGet())->GetCheck(), mode == 1);
    }
}

} // namespace
