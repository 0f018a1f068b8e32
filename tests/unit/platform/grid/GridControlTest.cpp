// The kit's grid control: its window class, its grid windows with their own cells and sort
// options, its bars, edits and resets reaching the value and every window, and the editor's
// text taken when the editor loses the focus.
#include "grid/GridCellBool.h"
#include "grid/GridCellComboBox.h"
#include "grid/GridCellNumber.h"
#include "grid/GridUserInput.h"
#include "core/MessageBox.h"
#include "ui/UserInput.h"

#include "GridValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the kit's hooks as a derived control does.
class CRecordingGrid : public CExtPropertyGridCtrl {
public:
    std::vector<std::string> calls;
    void OnValueChanged(CExtPropertyGridWnd& wnd, CExtPropertyValue& value) override
    {
        calls.push_back("changed " + value.NameGet().ToUtf8() + " in " + std::to_string(WindowIndex(wnd)));
    }
    void OnValueReset(CExtPropertyGridWnd& wnd, CExtPropertyValue& value) override
    {
        CExtPropertyGridCtrl::OnValueReset(wnd, value);
        calls.push_back("reset " + value.NameGet().ToUtf8() + " to " + value.CurrentCellGet()->TextGet().ToUtf8());
    }
    int WindowIndex(CExtPropertyGridWnd& wnd)
    {
        std::vector<CExtPropertyGridWnd*> all = GetGridWindows();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == &wnd)
                return int(i);
        return -1;
    }
};

class GridControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HWND hwnd = CreateWindowExW(0, VMX_PGRID_CTRL_CLASS, u"", WS_VISIBLE, 0, 0, 300, 400, nullptr, 0, nullptr);
        ASSERT_NE(hwnd, nullptr) << "the class is registered once a control object exists";
        ASSERT_TRUE(grid.SubclassWindow(hwnd));
        zeta = new CExtPropertyCategory(u"Zeta");
        alpha = new CExtPropertyCategory(u"Alpha");
        store.ItemInsert(zeta);
        store.ItemInsert(alpha);
        width = AddSpinValue(*zeta, u"Width", 5);
        AddSpinValue(*zeta, u"Height", 6);
        AddSpinValue(*alpha, u"Depth", 7);
    }
    void TearDown() override { grid.SetPropertyStore(nullptr); }

    std::vector<std::string> Rows(CExtPropertyGridWnd& wnd)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < wnd.RowCount(); ++i)
            rows.push_back(std::string(size_t(wnd.RowDepth(i)) * 2, ' ') + wnd.RowItem(i)->NameGet().ToUtf8());
        return rows;
    }

    CRecordingGrid grid;
    CExtPropertyStore store;
    CExtPropertyCategory* zeta = nullptr;
    CExtPropertyCategory* alpha = nullptr;
    CExtPropertyValue* width = nullptr;
};

TEST_F(GridControlTest, TheComboBarShowsTheChosenStoreInEveryGridWindowWithTheSortOptions)
{
    auto* bar =
        dynamic_cast<CExtPropertyGridComboBoxBar*>(grid.GetChildByRTC(RUNTIME_CLASS(CExtPropertyGridComboBoxBar)));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(grid.GetChildByRTC(RUNTIME_CLASS(CExtPropertyGridToolBar)), nullptr);
    EXPECT_EQ(bar->PropertyStoreInsert(&store, -1), 0);
    EXPECT_EQ(grid.GetPropertyStore(), nullptr) << "inserting does not choose";
    EXPECT_EQ(bar->SendMessage(CB_SETCURSEL, 0, 0), 0);
    EXPECT_EQ(grid.GetPropertyStore(), &store);
    EXPECT_EQ(bar->SendMessage(CB_SETCURSEL, 3, 0), LRESULT(CB_ERR));

    std::vector<CExtPropertyGridWnd*> windows = grid.GetGridWindows();
    ASSERT_EQ(windows.size(), 2u);
    // The kit sorts by name unless told not to.
    EXPECT_EQ(Rows(*windows[0]), (std::vector<std::string>{"Alpha", "  Depth", "Zeta", "  Height", "  Width"}));
    EXPECT_EQ(Rows(*windows[1]), (std::vector<std::string>{"Depth", "Height", "Width"}));
    for (CExtPropertyGridWnd* wnd : windows) {
        wnd->SortedCategoriesSet(false);
        wnd->SortedValuesSet(false);
    }
    EXPECT_EQ(Rows(*windows[0]), (std::vector<std::string>{"Zeta", "  Width", "  Height", "Alpha", "  Depth"}));
    EXPECT_EQ(Rows(*windows[1]), (std::vector<std::string>{"Width", "Height", "Depth"}));
    windows[0]->SortedValuesSet(true);
    EXPECT_EQ(Rows(*windows[0]), (std::vector<std::string>{"Zeta", "  Height", "  Width", "Alpha", "  Depth"}));
}

TEST_F(GridControlTest, AnEditInOneWindowReachesTheValueAndTheOtherWindowsCopy)
{
    grid.SetPropertyStore(&store);
    std::vector<CExtPropertyGridWnd*> windows = grid.GetGridWindows();
    EXPECT_TRUE(windows[0]->IsWindowVisible());
    EXPECT_FALSE(windows[1]->IsWindowVisible());
    EXPECT_EQ(VmxGridUserSpin(grid, *width, true), u"");
    EXPECT_EQ(width->CurrentCellGet()->TextGet(), u"6");
    EXPECT_EQ(width->ResetCellGet()->TextGet(), u"5");
    EXPECT_EQ(windows[1]->RowValueCell(windows[1]->RowOf(width))->TextGet(), u"6");

    // The tool bar's second button shows the other window; an edit there comes back to the first.
    auto* toolBar = grid.GetChildByRTC(RUNTIME_CLASS(CExtPropertyGridToolBar));
    toolBar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(CExtPropertyGridToolBar::kButtonWidth + 2, 5));
    EXPECT_EQ(grid.GetActiveGridWindow(), windows[1]);
    EXPECT_FALSE(windows[0]->IsWindowVisible());
    EXPECT_EQ(VmxGridUserSet(grid, *width, u"40"), u"");
    EXPECT_EQ(windows[0]->RowValueCell(windows[0]->RowOf(width))->TextGet(), u"40");
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"changed Width in 0", "changed Width in 1"}));

    grid.calls.clear();
    EXPECT_EQ(VmxGridUserReset(grid, *width), u"");
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"reset Width to 5"}));
    for (CExtPropertyGridWnd* wnd : windows)
        EXPECT_EQ(wnd->RowValueCell(wnd->RowOf(width))->TextGet(), u"5");
}

TEST_F(GridControlTest, APersonReachesRowsBelowTheScreenByScrolling)
{
    for (int i = 0; i < 40; ++i)
        AddSpinValue(*alpha,
                     (u"Item " + CString().str() + std::u16string(1, char16_t(u'A' + i % 26)) +
                      std::u16string(1, char16_t(u'a' + i / 26)))
                         .c_str(),
                     i);
    grid.SetPropertyStore(&store);
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();
    CExtPropertyValue* last = dynamic_cast<CExtPropertyValue*>(zeta->ItemGetByName(u"Width"));
    int row = wnd->RowOf(last);
    ASSERT_GT(row, 30);
    EXPECT_FALSE(wnd->RowRect(row, nullptr)) << "400 pixels show fewer rows";
    EXPECT_EQ(VmxGridUserSpin(grid, *last, false), u"");
    EXPECT_TRUE(wnd->RowRect(row, nullptr));
    EXPECT_GT(wnd->TopRow(), 0);
    EXPECT_EQ(last->CurrentCellGet()->TextGet(), u"4");
}

TEST_F(GridControlTest, CheckBoxesToggleAndReadOnlyCellsRefuseEveryEdit)
{
    auto* box = new CExtPropertyValue(u"Flag");
    box->ResetCellCreate(RUNTIME_CLASS(CExtGridCellBool));
    box->CurrentFromReset();
    zeta->ItemInsert(box);
    width->CurrentCellGet()->StyleSet(GRIDCELL_READONLY);
    grid.SetPropertyStore(&store);
    EXPECT_EQ(VmxGridUserCheck(grid, *box, true), u"");
    EXPECT_TRUE(static_cast<CExtGridCellBool*>(box->CurrentCellGet())->GetCheck());
    EXPECT_EQ(VmxGridUserKey(grid, *box, 0x20), u"") << "the space bar";
    EXPECT_FALSE(static_cast<CExtGridCellBool*>(box->CurrentCellGet())->GetCheck());

    grid.calls.clear();
    EXPECT_EQ(VmxGridUserSpin(grid, *width, true), u"");
    EXPECT_NE(VmxGridUserSet(grid, *width, u"9"), u"");
    EXPECT_EQ(width->CurrentCellGet()->TextGet(), u"5");
    EXPECT_TRUE(grid.calls.empty());
}

TEST_F(GridControlTest, TheDropDownListOffersTheEntriesAndEscapeChangesNothing)
{
    auto* pick = new CExtPropertyValue(u"Pick");
    auto* cell = static_cast<CExtGridCellComboBox*>(pick->ResetCellCreate(RUNTIME_CLASS(CExtGridCellComboBox)));
    cell->AddEntry(u"one");
    cell->AddEntry(u"two");
    cell->SelectEntry(0);
    pick->CurrentFromReset();
    zeta->ItemInsert(pick);
    grid.SetPropertyStore(&store);
    EXPECT_NE(VmxGridUserPick(grid, *pick, u"three"), u"");
    EXPECT_EQ(grid.GetActiveGridWindow()->DropListWindow(), nullptr) << "dismissed";
    EXPECT_TRUE(grid.calls.empty());
    EXPECT_EQ(VmxGridUserPick(grid, *pick, u"two"), u"");
    EXPECT_EQ(pick->CurrentCellGet()->TextGet(), u"two");
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"changed Pick in 0"}));
}

TEST(GridFocusTest, TheEditorsTextIsTakenWhenTheFocusLeavesAndARefusedTextHoldsTheFocus)
{
    // A window with the grid and the OK and Cancel buttons of a dialog beside it.
    HWND top = CreateWindowExW(0, u"Static", u"", WS_VISIBLE, 0, 0, 420, 420, nullptr, 0, nullptr);
    CExtPropertyStore store;
    auto* zeta = new CExtPropertyCategory(u"Zeta");
    store.ItemInsert(zeta);
    CExtPropertyValue* width = AddSpinValue(*zeta, u"Width", 5);
    CRecordingGrid grid;
    ASSERT_TRUE(grid.SubclassWindow(
        CreateWindowExW(0, VMX_PGRID_CTRL_CLASS, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 400, top, 1001, nullptr)));
    HWND ok = CreateWindowExW(0, u"Button", u"OK", WS_CHILD | WS_VISIBLE, 310, 10, 100, 24, top, IDOK, nullptr);
    HWND cancel =
        CreateWindowExW(0, u"Button", u"Cancel", WS_CHILD | WS_VISIBLE, 310, 40, 100, 24, top, IDCANCEL, nullptr);
    grid.SetPropertyStore(&store);
    CExtPropertyGridWnd* wnd = grid.GetActiveGridWindow();

    std::vector<std::string> seen; // message boxes and the buttons' clicks, in order
    VmxMessageBoxSink oldSink = VmxSetMessageBoxSink([&](const VmxMessageBox& box) {
        seen.push_back("box " + box.text.ToUtf8());
        return IDOK;
    });
    VmxMessageHook oldHook = VmxSetMessageHook([&](HWND h, UINT m, WPARAM w, LPARAM) {
        if (h == top && m == WM_COMMAND && HIWORD(w) == BN_CLICKED)
            seen.push_back(LOWORD(w) == IDOK ? "OK" : "Cancel");
    });

    // A text the cell refuses: the click on OK tells why and does nothing else; the editor keeps
    // its text and the focus.
    EXPECT_EQ(VmxGridUserType(grid, *width, u"seven"), u"");
    HWND editor = wnd->EditorWindow();
    EXPECT_EQ(VmxUserClick(ok), u"");
    EXPECT_EQ(seen, (std::vector<std::string>{"box \"seven\" is not a value this item takes"}));
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(wnd->EditorWindow(), editor);
    EXPECT_EQ(VmxWindowText(editor), u"seven");
    // Cancel throws the edits away: it is not stopped.
    seen.clear();
    EXPECT_EQ(VmxUserClick(cancel), u"");
    EXPECT_EQ(seen, (std::vector<std::string>{"Cancel"}));
    EXPECT_EQ(width->CurrentCellGet()->TextGet(), u"5");
    EXPECT_TRUE(grid.calls.empty());

    // Escape drops the text; a text the cell takes goes in as OK takes the focus, with one
    // change, before OK acts.
    EXPECT_EQ(VmxGridUserKey(grid, *width, VK_ESCAPE), u"");
    EXPECT_EQ(wnd->EditorWindow(), nullptr);
    EXPECT_TRUE(grid.calls.empty());
    seen.clear();
    EXPECT_EQ(VmxGridUserType(grid, *width, u"42"), u"");
    EXPECT_EQ(VmxUserClick(ok), u"");
    EXPECT_EQ(seen, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(width->CurrentCellGet()->TextGet(), u"42");
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"changed Width in 0"}));
    EXPECT_EQ(wnd->EditorWindow(), nullptr);
    EXPECT_EQ(GetFocus(), ok);

    VmxSetMessageHook(oldHook);
    VmxSetMessageBoxSink(oldSink);
    grid.SetPropertyStore(nullptr);
    DestroyWindow(top);
}

} // namespace
