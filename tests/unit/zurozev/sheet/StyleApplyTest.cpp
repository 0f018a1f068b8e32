// Each item of the Style page edited through the grid, as a person edits it, reaches its page
// member through one WM_PROPERTY_CHANGED; Reset does the same with the opening value.
#include "StylePageFixture.h"

#include "sheet/GridCellUpDownRange.h"

#include "grid/GridCellBool.h"
#include "grid/GridCellColor.h"
#include "ui/Paint.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Decimal channels joined by commas, so RGB(1, 2, 3) becomes "1,2,3". Colours can then be compared
// as strings, like the other members.
std::string Color(COLORREF c)
{
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

// The ways a person changes a grid item. Do turns each into one call of a grid input helper.
enum class Act { Set, Check, Uncheck, Pick, SpinUp, SpinDown };

// One grid item, the way to edit it and what the page must hold before and afterwards. Both the
// edit test and the reset test run from the same list.
struct EditCase {
    const char16_t* path;
    Act act;
    // Used by Set and Pick alone, and null for the other acts.
    const char16_t* text;
    // Reads the member back from the page as text, so one string comparison serves colours,
    // numbers, flags and names.
    std::function<std::string(const CStyleExPage&)> member;
    // The first is the opening value, which is also what Reset must bring back. The second is the
    // value after the edit.
    std::string before, after;
    // What the page's handler must return for the message. It is 0 except for Full Height and Full
    // Width, which expect 1.
    LRESULT answer = 0;
};

// The edit test runs these cases in order on one open page without undoing them, so no edit may
// alter the opening value a later case expects. Icon comes before Icon Library, whose edit
// replaces the list of icons.
std::vector<EditCase> EditCases()
{
    using P = const CStyleExPage&;
    // Some items land in members their names do not suggest: Full Width is kept in m_nDisplayMode
    // and the general Font Family in the form controls' style. The inputs also cover how text is
    // taken: "11, 22, 33" is accepted with its blanks, a typed spacing of 150 passes the arrows'
    // limit of 99, and "font awesome" is kept in the case it was typed.
    return {
        {u"General/Background Color", Act::Set, u"11, 22, 33", [](P p) { return Color(p.m_crBackground); }, "1,2,3",
         "11,22,33"},
        {u"General/Background Transparent", Act::Uncheck, nullptr, [](P p) { return std::to_string(p.m_bTransparent); },
         "1", "0"},
        {u"General/Border Color", Act::Set, u"0,0,255", [](P p) { return Color(p.m_crBorder); }, "7,8,9", "0,0,255"},
        {u"General/Border Width", Act::SpinUp, nullptr, [](P p) { return std::to_string(p.m_nBorderWidth); }, "3", "4"},
        {u"General/Font Family", Act::Set, u"My Typed Face",
         [](P p) { return p.m_styleFormControls.m_strFontName.ToUtf8(); }, "DejaVu Sans", "My Typed Face"},
        {u"General/Full Height", Act::Check, nullptr, [](P p) { return std::to_string(p.m_bFullHeight); }, "0", "1", 1},
        {u"General/Full Width", Act::Uncheck, nullptr, [](P p) { return std::to_string(p.m_nDisplayMode); }, "1", "0",
         1},
        {u"General/Spacing", Act::Set, u"150", [](P p) { return std::to_string(p.m_nSpacing); }, "15", "150"},
        {u"Button/Background Color", Act::Set, u"1,1,1", [](P p) { return Color(p.m_styleButton.m_crBack); }, "0,60,0",
         "1,1,1"},
        {u"Button/Bold", Act::Check, nullptr, [](P p) { return std::to_string(p.m_styleButton.m_bBold); }, "0", "1"},
        {u"Button/Border Color", Act::Set, u"2,2,2", [](P p) { return Color(p.m_styleButton.m_crBorder); }, "0,0,60",
         "2,2,2"},
        {u"Button/Font Size", Act::Pick, u"20", [](P p) { return std::to_string(p.m_styleButton.m_nFontSize); }, "16",
         "20"},
        {u"Button/Text Color", Act::Set, u"3,3,3", [](P p) { return Color(p.m_styleButton.m_crText); }, "60,0,0",
         "3,3,3"},
        {u"Form Title/Bold", Act::Uncheck, nullptr, [](P p) { return std::to_string(p.m_styleFormTitle.m_bBold); }, "1",
         "0"},
        {u"Form Title/Font Size", Act::Pick, u"96", [](P p) { return std::to_string(p.m_styleFormTitle.m_nFontSize); },
         "18", "96"},
        {u"Form Title/Text Color", Act::Set, u"4,4,4", [](P p) { return Color(p.m_styleFormTitle.m_crText); }, "10,0,0",
         "4,4,4"},
        {u"Review Header/Border Color", Act::Set, u"5,5,5", [](P p) { return Color(p.m_styleReviewHeader.m_crBorder); },
         "0,0,30", "5,5,5"},
        {u"Review Header/Bold", Act::Uncheck, nullptr,
         [](P p) { return std::to_string(p.m_styleReviewHeader.m_bBold); }, "1", "0"},
        {u"Review Header/Font Size", Act::Pick, u"6",
         [](P p) { return std::to_string(p.m_styleReviewHeader.m_nFontSize); }, "14", "6"},
        {u"Review Header/Text Color", Act::Set, u"6,6,6", [](P p) { return Color(p.m_styleReviewHeader.m_crText); },
         "30,0,0", "6,6,6"},
        {u"Review/Background Color", Act::Set, u"7,7,7", [](P p) { return Color(p.m_styleReview.m_crBack); }, "0,20,0",
         "7,7,7"},
        {u"Review/Bold", Act::Check, nullptr, [](P p) { return std::to_string(p.m_styleReview.m_bBold); }, "0", "1"},
        {u"Review/Font Size", Act::Pick, u"24", [](P p) { return std::to_string(p.m_styleReview.m_nFontSize); }, "12",
         "24"},
        {u"Review/Text Color", Act::Set, u"8,8,8", [](P p) { return Color(p.m_styleReview.m_crText); }, "20,0,0",
         "8,8,8"},
        {u"Form Controls/Background Color", Act::Set, u"9,9,9",
         [](P p) { return Color(p.m_styleFormControls.m_crBack); }, "0,40,0", "9,9,9"},
        {u"Form Controls/Bold", Act::Check, nullptr, [](P p) { return std::to_string(p.m_styleFormControls.m_bBold); },
         "0", "1"},
        {u"Form Controls/Border Color", Act::Set, u"10,10,10",
         [](P p) { return Color(p.m_styleFormControls.m_crBorder); }, "0,0,40", "10,10,10"},
        {u"Form Controls/Border Radius", Act::SpinDown, nullptr, [](P p) { return std::to_string(p.m_nBorderRadius); },
         "4", "3"},
        {u"Form Controls/Focus Color", Act::Set, u"11,11,11", [](P p) { return Color(p.m_crFocus); }, "4,5,6",
         "11,11,11"},
        {u"Form Controls/Font Size", Act::Pick, u"14",
         [](P p) { return std::to_string(p.m_styleFormControls.m_nFontSize); }, "13", "14"},
        {u"Form Controls/Text Color", Act::Set, u"12,12,12", [](P p) { return Color(p.m_styleFormControls.m_crText); },
         "40,0,0", "12,12,12"},
        {u"Navigation/Background Color", Act::Set, u"13,13,13", [](P p) { return Color(p.m_styleNavigation.m_crBack); },
         "0,50,0", "13,13,13"},
        {u"Navigation/Bold", Act::Uncheck, nullptr, [](P p) { return std::to_string(p.m_styleNavigation.m_bBold); },
         "1", "0"},
        {u"Navigation/Border Color", Act::Set, u"14,14,14", [](P p) { return Color(p.m_styleNavigation.m_crBorder); },
         "0,0,50", "14,14,14"},
        {u"Navigation/Font Size", Act::Pick, u"8", [](P p) { return std::to_string(p.m_styleNavigation.m_nFontSize); },
         "11", "8"},
        {u"Navigation/Text Color", Act::Set, u"15,15,15", [](P p) { return Color(p.m_styleNavigation.m_crText); },
         "50,0,0", "15,15,15"},
        {u"Rating Stars/Icon", Act::Pick, u"heart", [](P p) { return p.m_strIcon.ToUtf8(); }, "star", "heart"},
        {u"Rating Stars/Icon Color", Act::Set, u"16,16,16", [](P p) { return Color(p.m_crIcon); }, "70,71,72",
         "16,16,16"},
        {u"Rating Stars/Icon Color - active", Act::Set, u"17,17,17", [](P p) { return Color(p.m_crIconActive); },
         "73,74,75", "17,17,17"},
        {u"Rating Stars/Icon Library", Act::Set, u"font awesome", [](P p) { return p.m_strIconLibrary.ToUtf8(); },
         "Font Awesome", "font awesome"},
        {u"Rating Stars/Icon Size", Act::Set, u"500", [](P p) { return std::to_string(p.m_nIconSize); }, "21", "500"},
    };
}

// Returns an empty string when the edit worked and otherwise the reason it did not, as the helpers
// do.
CString Do(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, const EditCase& c)
{
    switch (c.act) {
    case Act::Set: return VmxGridUserSet(grid, value, c.text);
    case Act::Check: return VmxGridUserCheck(grid, value, true);
    case Act::Uncheck: return VmxGridUserCheck(grid, value, false);
    case Act::Pick: return VmxGridUserPick(grid, value, c.text);
    case Act::SpinUp: return VmxGridUserSpin(grid, value, true);
    case Act::SpinDown: return VmxGridUserSpin(grid, value, false);
    }
    // Reached only with a value outside the enumeration. The text is not empty, so the caller's
    // check fails.
    return u"?";
}

TEST_F(StylePageFixture, EveryItemEditedInTheGridReachesItsMemberWithOneMessage)
{
    Open();
    std::vector<EditCase> cases = EditCases();
    // Guards against a case being dropped from the list, which would otherwise leave an item
    // untested without any failure.
    ASSERT_EQ(cases.size(), 41u) << "one case per item of the table";
    for (const EditCase& c : cases) {
        SCOPED_TRACE(CString(c.path).ToUtf8());
        CExtPropertyValue& value = Value(c.path);
        // Without this check, a member that already held the expected result would pass for an
        // edited one. It also shows that the earlier cases left this member alone.
        EXPECT_EQ(c.member(page), c.before);
        // Emptied before each edit, so the count below belongs to this edit alone.
        page.messages.clear();
        EXPECT_EQ(Do(page.m_wndPropertyGrid, value, c), u"");
        EXPECT_EQ(c.member(page), c.after);
        // Stops the test here when no message came, before the first entry is read from an empty
        // list.
        ASSERT_EQ(page.messages.size(), 1u);
        // Category and item joined by a slash must give the path again, so a message for a
        // like-named item such as another "Bold" is caught.
        EXPECT_EQ(page.messages[0].category + u"/" + page.messages[0].item, std::u16string(c.path));
        EXPECT_EQ(page.messages[0].answer, c.answer);
    }
}

TEST_F(StylePageFixture, ResetStoresTheOpeningValueOfEveryItemWithOneMessage)
{
    Open();
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(CString(c.path).ToUtf8());
        CExtPropertyValue& value = Value(c.path);
        // The edit comes first so that Reset has something to undo. Its own message is then
        // cleared, and the reset leaves the page at its opening value for the next case.
        ASSERT_EQ(Do(page.m_wndPropertyGrid, value, c), u"");
        page.messages.clear();
        EXPECT_EQ(VmxGridUserReset(page.m_wndPropertyGrid, value), u"");
        EXPECT_EQ(c.member(page), c.before);
        ASSERT_EQ(page.messages.size(), 1u);
        // The part of the path after the slash: in "Button/Bold" the slash is at 6, so the text
        // from 7 on is "Bold".
        EXPECT_EQ(page.messages[0].item, CString(c.path).Mid(CString(c.path).Find(u'/') + 1).str());
        EXPECT_EQ(page.messages[0].answer, c.answer);
    }
}

// A value whose pair of names is not one of the page's items changes no member and is answered
// 0, though its item name or its category is one the page knows (names compare with case).
TEST_F(StylePageFixture, AValueOfAnotherPairOfNamesChangesNothing)
{
    Open();
    CExtPropertyStore store;
    auto* other = new CExtPropertyCategory(u"Other");
    auto* general = new CExtPropertyCategory(u"General");
    store.ItemInsert(other);
    store.ItemInsert(general);
    auto add = [](CExtPropertyCategory* category, const char16_t* name, const CRuntimeClass* cls) {
        auto* value = new CExtPropertyValue(name);
        value->ResetCellCreate(cls);
        value->CurrentFromReset();
        if (category)
            category->ItemInsert(value);
        return value;
    };
    CExtPropertyValue* values[] = {
        add(other, u"Background Color", RUNTIME_CLASS(CExtGridCellColor)),
        add(general, u"Bold", RUNTIME_CLASS(CExtGridCellBool)),
        add(general, u"Icon Size", RUNTIME_CLASS(CExtGridCellUpDownRange)),
        add(other, u"Icon Library", RUNTIME_CLASS(CExtGridCellComboBox)),
        add(general, u"spacing", RUNTIME_CLASS(CExtGridCellUpDownRange)),
    };
    std::unique_ptr<CExtPropertyValue> orphan(add(nullptr, u"Spacing", RUNTIME_CLASS(CExtGridCellUpDownRange)));
    static_cast<CExtGridCellColor*>(values[0]->CurrentCellGet())->ColorSet(RGB(99, 99, 99));
    static_cast<CExtGridCellBool*>(values[1]->CurrentCellGet())->SetCheck(true);
    static_cast<CExtGridCellUpDownRange*>(values[2]->CurrentCellGet())->ValueSet(77);
    static_cast<CExtGridCellUpDownRange*>(values[4]->CurrentCellGet())->ValueSet(77);
    static_cast<CExtGridCellUpDownRange*>(orphan->CurrentCellGet())->ValueSet(77);

    std::vector<CExtPropertyValue*> sent(std::begin(values), std::end(values));
    sent.push_back(orphan.get());
    for (CExtPropertyValue* value : sent) {
        SCOPED_TRACE(value->NameGet().ToUtf8());
        EXPECT_EQ(page.SendMessage(WM_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(value)), 0);
        for (const EditCase& c : EditCases())
            EXPECT_EQ(c.member(page), c.before) << CString(c.path).ToUtf8();
    }
}

TEST_F(StylePageFixture, EveryGridWindowShowsTheEditAndTheResetValue)
{
    Open();
    CExtPropertyValue& value = Value(u"General/Spacing");
    ASSERT_EQ(VmxGridUserSet(page.m_wndPropertyGrid, value, u"42"), u"");
    for (CExtPropertyGridWnd* wnd : page.m_wndPropertyGrid.GetGridWindows()) {
        // The row is looked up in each window separately, since a row number belongs to the window
        // that gave it.
        CExtGridCell* cell = wnd->RowValueCell(wnd->RowOf(&value));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->TextGet(), u"42");
        // As the cells are separate objects, an edit has to be carried into each window's copy.
        // Updating only the value's current cell would leave old text on screen.
        EXPECT_NE(cell, value.CurrentCellGet()) << "each window holds its own copy";
    }
    ASSERT_EQ(VmxGridUserReset(page.m_wndPropertyGrid, value), u"");
    for (CExtPropertyGridWnd* wnd : page.m_wndPropertyGrid.GetGridWindows())
        EXPECT_EQ(wnd->RowValueCell(wnd->RowOf(&value))->TextGet(), u"15");
}

// The pixels of a spin item's up (or down) arrow in the grid's picture: black while the arrow
// can step, grey at the limit.
struct ArrowInk {
    int black = 0, grey = 0;
};

// Draws the active grid window into a picture and counts pixels in the button strip at the right
// end of the item's row. The upper half of the row is the up arrow and the lower half the down
// arrow: for a row from 40 to 60, up covers 40 to 49 and down 50 to 59.
ArrowInk SpinArrow(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, bool up)
{
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();
    RECT row{};
    EXPECT_TRUE(wnd->RowRect(wnd->RowOf(&value), &row));
    VmxPicture picture = VmxRenderWindow(wnd->m_hWnd);
    int middle = (row.top + row.bottom) / 2;
    ArrowInk ink;
    for (int y = up ? row.top : middle; y < (up ? middle : row.bottom); ++y)
        for (int x = row.right - VMX_PGRID_BUTTON_WIDTH; x < row.right; ++x) {
            std::uint32_t p = picture.At(x, y);
            // Each comparison adds 0 or 1. Only exact matches count, so pixels of any other shade
            // fall in neither total.
            ink.black += p == 0x000000u;
            ink.grey += p == 0x6D6D6Du; // the grey of disabled text
        }
    return ink;
}

TEST_F(StylePageFixture, TheSpinArrowsStopAtTheLimitsAndATypedValueIsReportedAsTyped)
{
    // Set before Open so that the items start at their limits, Spacing at the top and Border Width
    // at the bottom.
    page.m_nSpacing = 99;
    page.m_nBorderWidth = 0;
    Open();
    // The arrow that cannot step is drawn disabled.
    CExtPropertyValue& spacing = Value(u"General/Spacing");
    CExtPropertyValue& border = Value(u"General/Border Width");
    ASSERT_EQ(VmxGridUserFocus(page.m_wndPropertyGrid, spacing), u"");
    // At 99 the up arrow must have grey pixels and no black ones, while the down arrow still has
    // black. Border Width at 0 is the mirror image.
    EXPECT_EQ(SpinArrow(page.m_wndPropertyGrid, spacing, true).black, 0);
    EXPECT_GT(SpinArrow(page.m_wndPropertyGrid, spacing, true).grey, 0);
    EXPECT_GT(SpinArrow(page.m_wndPropertyGrid, spacing, false).black, 0);
    EXPECT_GT(SpinArrow(page.m_wndPropertyGrid, border, true).black, 0);
    EXPECT_EQ(SpinArrow(page.m_wndPropertyGrid, border, false).black, 0);
    EXPECT_GT(SpinArrow(page.m_wndPropertyGrid, border, false).grey, 0);
    // The helper reports success even when the arrow cannot step, so the unchanged members and the
    // empty message list are what prove that nothing happened.
    EXPECT_EQ(VmxGridUserSpin(page.m_wndPropertyGrid, Value(u"General/Spacing"), true), u"");
    EXPECT_EQ(VmxGridUserSpin(page.m_wndPropertyGrid, Value(u"General/Border Width"), false), u"");
    EXPECT_TRUE(page.messages.empty()) << "no step, no change";
    EXPECT_EQ(page.m_nSpacing, 99);
    EXPECT_EQ(page.m_nBorderWidth, 0);

    EXPECT_EQ(VmxGridUserSpin(page.m_wndPropertyGrid, Value(u"General/Spacing"), false), u"");
    EXPECT_EQ(page.m_nSpacing, 98);
    // At 98 a step up is possible again, so the arrow must be redrawn in black after the edit.
    EXPECT_GT(SpinArrow(page.m_wndPropertyGrid, spacing, true).black, 0) << "below the limit again";
    EXPECT_EQ(VmxGridUserSet(page.m_wndPropertyGrid, Value(u"General/Border Width"), u"150"), u"");
    EXPECT_EQ(page.m_nBorderWidth, 150);
    // One message for the step from 99 to 98 and one for the typed 150. The two refused steps sent
    // none.
    EXPECT_EQ(page.messages.size(), 2u);
}

TEST_F(StylePageFixture, TextAnItemDoesNotTakeLeavesTheEditorOpenAndChangesNothing)
{
    Open();
    CExtPropertyValue& value = Value(u"General/Background Color");
    // The colour item takes numbers such as "11, 22, 33" but not a colour name, so the helper
    // returns a reason.
    CString why = VmxGridUserSet(page.m_wndPropertyGrid, value, u"red");
    EXPECT_NE(why, u"");
    EXPECT_EQ(page.m_crBackground, RGB(1, 2, 3));
    EXPECT_TRUE(page.messages.empty());
    EXPECT_NE(page.m_wndPropertyGrid.GetActiveGridWindow()->EditorWindow(), nullptr) << "the text is not lost";
    // Escape closes the editor without storing its text, so the page still receives no message.
    VmxDeliverKey(page.m_wndPropertyGrid.GetActiveGridWindow()->EditorWindow(), VK_ESCAPE);
    EXPECT_EQ(page.m_wndPropertyGrid.GetActiveGridWindow()->EditorWindow(), nullptr);
    EXPECT_TRUE(page.messages.empty());
}

TEST_F(StylePageFixture, DeleteInTheEditorDeletesACharacterInsteadOfGoingToTheGrid)
{
    Open();
    CExtPropertyValue& value = Value(u"General/Font Family");
    // Types into the item without committing, so the editor stays open and its window can be
    // inspected.
    ASSERT_EQ(VmxGridUserType(page.m_wndPropertyGrid, value, u"Sans"), u"");
    HWND editor = page.m_wndPropertyGrid.GetActiveGridWindow()->EditorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(VmxWindowText(editor), u"Sans") << "typing replaced the selected text";
    // Home puts the caret before the "S", so Delete has a character to remove. If the grid took
    // the key, the text would stay "Sans".
    ASSERT_EQ(VmxGridUserKey(page.m_wndPropertyGrid, value, VK_HOME), u"");
    ASSERT_EQ(VmxGridUserKey(page.m_wndPropertyGrid, value, VK_DELETE), u"");
    EXPECT_EQ(VmxWindowText(editor), u"ans");
    // Return commits what the editor holds, and the page member receives the shortened text.
    ASSERT_EQ(VmxGridUserKey(page.m_wndPropertyGrid, value, VK_RETURN), u"");
    EXPECT_EQ(page.m_styleFormControls.m_strFontName, u"ans");
}

TEST(GridDeleteKeyTest, TheKitsOwnControlTakesDeleteFromTheEditorForTheGrid)
{
    // The same editor in the kit's control alone: its keyboard handling gets Delete first.
    CExtPropertyGridCtrl grid;
    HWND host = CreateWindowExW(0, VMX_PGRID_CTRL_CLASS, u"", WS_VISIBLE, 0, 0, 300, 200, nullptr, 0, nullptr);
    // Attaches the plain grid class to an existing window, so none of the page's own grid handling
    // takes part.
    ASSERT_TRUE(grid.SubclassWindow(host));
    CExtPropertyStore store;
    auto* category = new CExtPropertyCategory(u"C");
    store.ItemInsert(category);
    auto* value = new CExtPropertyValue(u"Name");
    // A combo box cell with text gives the value an editor to type into. The reset cell is filled
    // first and then copied to the current cell.
    static_cast<CExtGridCellComboBox*>(value->ResetCellCreate(RUNTIME_CLASS(CExtGridCellComboBox)))->TextSet(u"abc");
    value->CurrentFromReset();
    category->ItemInsert(value);
    grid.SetPropertyStore(&store);
    ASSERT_EQ(VmxGridUserType(grid, *value, u"xyz"), u"");
    HWND editor = grid.GetActiveGridWindow()->EditorWindow();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(VmxGridUserKey(grid, *value, VK_HOME), u"");
    ASSERT_EQ(VmxGridUserKey(grid, *value, VK_DELETE), u"");
    // The text is still whole although the caret stood before the "x", so the Delete key never
    // reached the editor.
    EXPECT_EQ(VmxWindowText(editor), u"xyz");
    // The store is destroyed before the grid because it was declared later, so the grid must let
    // go of it first.
    grid.SetPropertyStore(nullptr);
}

TEST_F(StylePageFixture, ANewLibraryWithoutTheIconLeavesItsTextUnselectedInEveryGridWindow)
{
    // An empty folder is a library without an icon map. It has to exist before the page opens for
    // the pick below to find "Plain" in the list.
    std::filesystem::create_directories(libraries / "Plain");
    Open();
    CExtPropertyValue& icon = Value(u"Rating Stars/Icon");
    // The second window is the one not shown, which the next line makes sure of. It must receive
    // the new list without being repainted.
    CExtPropertyGridWnd* hidden = page.m_wndPropertyGrid.GetGridWindows()[1];
    ASSERT_FALSE(hidden->IsWindowVisible());
    // Drops what was recorded while the page opened, so that only repaints caused by the new
    // library are counted.
    hidden->m_invalidated.clear();
    CExtPropertyGridWnd* shown = page.m_wndPropertyGrid.GetActiveGridWindow();
    shown->m_invalidated.clear();

    ASSERT_EQ(VmxGridUserPick(page.m_wndPropertyGrid, Value(u"Rating Stars/Icon Library"), u"Plain"), u"");
    EXPECT_EQ(page.m_strIconLibrary, u"Plain");
    // The page keeps its icon although the new list has no such entry.
    EXPECT_EQ(page.m_strIcon, u"star");
    // A library without an icon map offers the 94 printable characters other than the blank,
    // letters first and "?" last (the order of the icon map's fallback).
    auto check = [&](const CExtGridCell* cell, const char* where) {
        SCOPED_TRACE(where);
        auto* combo = dynamic_cast<const CExtGridCellComboBox*>(cell);
        ASSERT_NE(combo, nullptr);
        // Checked with an assertion because entry 93 is read below. The characters from 0x21 to
        // 0x7E number 94.
        ASSERT_EQ(combo->EntryCount(), 94);
        EXPECT_EQ(combo->EntryText(0), u"a");
        EXPECT_EQ(combo->EntryText(93), u"?");
        // No entry equals "star", so nothing is selected, yet the text must remain.
        EXPECT_EQ(combo->SelectedIndex(), -1);
        EXPECT_EQ(combo->TextGet(), u"star");
    };
    check(icon.CurrentCellGet(), "current cell");
    // The reset cell needs the new list too, since a reset would otherwise bring back the icons of
    // the old library.
    check(icon.ResetCellGet(), "reset cell");
    check(shown->RowValueCell(shown->RowOf(&icon)), "visible window");
    check(hidden->RowValueCell(hidden->RowOf(&icon)), "hidden window");
    EXPECT_TRUE(hidden->m_invalidated.empty()) << "a hidden window is not repainted";
    RECT row{}, client{};
    ASSERT_TRUE(shown->RowRect(shown->RowOf(&icon), &row));
    shown->GetClientRect(&client);
    bool repainted = false;
    // A matching repaint starts at the top of the icon's row, spans the full client width and
    // erases the background. The bottom edge is not compared.
    for (const auto& inv : shown->m_invalidated)
        if (inv.rect.top == row.top && inv.rect.left == client.left && inv.rect.right == client.right && inv.erase)
            repainted = true;
    EXPECT_TRUE(repainted);

    // Reset on "Icon" now returns to the icon within the new list.
    page.messages.clear();
    ASSERT_EQ(VmxGridUserReset(page.m_wndPropertyGrid, icon), u"");
    check(icon.CurrentCellGet(), "after reset");
    EXPECT_EQ(page.m_strIcon, u"star");
    // The reset is reported once although the icon was "star" before it as well.
    EXPECT_EQ(page.messages.size(), 1u);
}

} // namespace
