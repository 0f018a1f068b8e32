// What a person sees of a grid window, read back from its picture: the colour cell's swatch
// and the colour dialog behind its custom-colour button, check marks, category bands, the
// drop-down list with its entries, highlight and scrolling, the tooltip of a cut name, and the
// scroll bar with its thumb as the wheel, the bar and the keys scroll the rows.
#include "grid/GridCellBool.h"
#include "grid/GridCellColor.h"
#include "grid/GridCellComboBox.h"
#include "grid/GridScrollBar.h"
#include "grid/GridUserInput.h"
#include "ui/ColorDialog.h"
#include "ui/Mouse.h"
#include "ui/Paint.h"
#include "ui/SystemMetrics.h"
#include "ui/UserInput.h"

#include "Canvas.h"
#include "GridValues.h"
#include "Person.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const COLORREF kTint = RGB(200, 30, 40);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

class CCountingGrid : public CExtPropertyGridCtrl {
public:
    int changes = 0;
    void OnValueChanged(CExtPropertyGridWnd&, CExtPropertyValue&) override { ++changes; }
};

COLORREF AsColorRef(std::uint32_t p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int Count(const VmxPicture& picture, COLORREF color, RECT area)
{
    int n = 0;
    for (int y = std::max<int>(0, area.top); y < std::min<int>(picture.height, area.bottom); ++y)
        for (int x = std::max<int>(0, area.left); x < std::min<int>(picture.width, area.right); ++x)
            n += AsColorRef(picture.At(x, y)) == color;
    return n;
}

// Pixels darker than mid grey: the ink of black text.
int DarkInk(const VmxPicture& picture, RECT area)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            COLORREF c = AsColorRef(picture.At(x, y));
            n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
        }
    return n;
}

CExtPropertyValue* AddColor(CExtPropertyItem& parent, const char16_t* name, COLORREF color, const char16_t* button)
{
    auto* v = new CExtPropertyValue(name);
    auto* cell = static_cast<CExtGridCellColor*>(v->ResetCellCreate(RUNTIME_CLASS(CExtGridCellColor)));
    cell->ColorSet(color);
    cell->TextModeSet(CExtGridCellColor::eTextRGB);
    cell->CustomColorButtonTextSet(button);
    v->CurrentFromReset();
    parent.ItemInsert(v);
    return v;
}

class GridPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HWND hwnd = CreateWindowExW(0, VMX_PGRID_CTRL_CLASS, u"", WS_VISIBLE, 0, 0, 300, 400, nullptr, 0, nullptr);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(grid.SubclassWindow(hwnd));
        look = new CExtPropertyCategory(u"Look");
        store.ItemInsert(look);
        tint = AddColor(*look, u"Tint", kTint, u"More colors...");
        plain = AddColor(*look, u"Plain", RGB(0, 0, 255), u"");
        on = new CExtPropertyValue(u"On");
        static_cast<CExtGridCellBool*>(on->ResetCellCreate(RUNTIME_CLASS(CExtGridCellBool)))->SetCheck(1);
        on->CurrentFromReset();
        look->ItemInsert(on);
        size = new CExtPropertyValue(u"Size");
        auto* combo = static_cast<CExtGridCellComboBox*>(size->ResetCellCreate(RUNTIME_CLASS(CExtGridCellComboBox)));
        for (int i = 0; i < 40; ++i)
            combo->AddEntry(CString::FromUtf8("e" + std::to_string(i)));
        combo->SelectEntry(0);
        size->CurrentFromReset();
        look->ItemInsert(size);
        grid.SetPropertyStore(&store);
        wnd = grid.GetActiveGridWindow();
        ASSERT_NE(wnd, nullptr);
        wnd->SortedCategoriesSet(false);
        wnd->SortedValuesSet(false);
    }
    void TearDown() override { grid.SetPropertyStore(nullptr); }

    RECT Row(const CExtPropertyValue* value)
    {
        RECT r{};
        EXPECT_TRUE(wnd->RowRect(wnd->RowOf(value), &r));
        return r;
    }
    // The value column of a row: the right half of the window.
    RECT ValueColumn(const CExtPropertyValue* value)
    {
        RECT r = Row(value);
        r.left = r.right / 2;
        return r;
    }
    VmxPicture Picture() { return VmxRenderWindow(wnd->m_hWnd); }

    CCountingGrid grid;
    CExtPropertyStore store;
    CExtPropertyCategory* look = nullptr;
    CExtPropertyValue *tint = nullptr, *plain = nullptr, *on = nullptr, *size = nullptr;
    CExtPropertyGridWnd* wnd = nullptr;
};

TEST_F(GridPaintTest, TheColourSwatchShowsTheColourTheDialogBehindTheCustomButtonChose)
{
    // The swatch is a 20 x 10 box with a one-pixel frame: 18 x 8 pixels of the colour itself.
    EXPECT_EQ(Count(Picture(), kTint, ValueColumn(tint)), 18 * 8);
    EXPECT_GT(DarkInk(Picture(), ValueColumn(tint)), 0) << "the colour's text beside it";

    std::string shown;
    bool ownerDisabled = false;
    HWND top = grid.m_hWnd;
    Person person({[&](HWND dialog) {
        shown = VmxWindowText(GetDlgItem(dialog, COLOR_RED)).ToUtf8() + "," +
                VmxWindowText(GetDlgItem(dialog, COLOR_GREEN)).ToUtf8() + "," +
                VmxWindowText(GetDlgItem(dialog, COLOR_BLUE)).ToUtf8();
        ownerDisabled = !IsWindowEnabled(top);
        VmxUserReplaceText(GetDlgItem(dialog, COLOR_RED), u"10");
        VmxUserReplaceText(GetDlgItem(dialog, COLOR_GREEN), u"220");
        VmxUserReplaceText(GetDlgItem(dialog, COLOR_BLUE), u"30");
        VmxUserClick(GetDlgItem(dialog, IDOK));
    }});
    EXPECT_EQ(VmxGridUserPick(grid, *tint, u"More colors..."), u"");
    EXPECT_EQ(shown, "200,30,40") << "the dialog opens on the cell's colour";
    EXPECT_TRUE(ownerDisabled) << "the dialog belongs to the grid's window";
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_EQ(grid.changes, 1);
    EXPECT_EQ(static_cast<CExtGridCellColor*>(tint->CurrentCellGet())->ColorGet(), RGB(10, 220, 30));
    EXPECT_EQ(tint->CurrentCellGet()->TextGet(), u"10, 220, 30");
    VmxPicture after = Picture();
    EXPECT_EQ(Count(after, RGB(10, 220, 30), ValueColumn(tint)), 18 * 8);
    EXPECT_EQ(Count(after, kTint, ValueColumn(tint)), 0);
}

TEST_F(GridPaintTest, CancellingTheColourDialogChangesNothingAndACellWithoutButtonHasNoList)
{
    Person person({[](HWND dialog) {
        VmxUserReplaceText(GetDlgItem(dialog, COLOR_RED), u"0");
        VmxUserClick(GetDlgItem(dialog, IDCANCEL));
    }});
    EXPECT_EQ(VmxGridUserPick(grid, *tint, u"More colors..."), u"");
    EXPECT_EQ(person.StepsTaken(), 1u);
    EXPECT_EQ(grid.changes, 0);
    EXPECT_EQ(static_cast<CExtGridCellColor*>(tint->CurrentCellGet())->ColorGet(), kTint);
    EXPECT_EQ(Count(Picture(), kTint, ValueColumn(tint)), 18 * 8);

    EXPECT_EQ(Count(Picture(), RGB(0, 0, 255), ValueColumn(plain)), 18 * 8);
    EXPECT_EQ(VmxGridUserPick(grid, *plain, u"More colors..."), u"the item has no list");
    EXPECT_NE(wnd->EditorWindow(), nullptr) << "without a button the click opens the text editor";
}

TEST_F(GridPaintTest, CategoryBandsNamesAndCheckMarksAreDrawn)
{
    VmxPicture picture = Picture();
    RECT band{};
    ASSERT_TRUE(wnd->RowRect(wnd->RowOf(look), &band));
    COLORREF bandColor = AsColorRef(picture.At(band.right - 3, band.top + 2));
    EXPECT_NE(bandColor, kWhite) << "a category row is a band";
    EXPECT_EQ(AsColorRef(picture.At(ValueColumn(on).right - 3, Row(on).top + 2)), kWhite) << "a value row is not";
    for (const CExtPropertyValue* value : {tint, plain, on, size}) {
        RECT name = Row(value);
        name.right /= 2;
        EXPECT_GT(DarkInk(picture, name), 0) << value->NameGet().ToUtf8();
    }
    // A cell with a list has a drop button with its arrow at the right end of the row; a cell
    // without one has none.
    auto button = [&](const CExtPropertyValue* value) {
        RECT b = Row(value);
        b.left = b.right - VMX_PGRID_BUTTON_WIDTH;
        return b;
    };
    EXPECT_GT(DarkInk(picture, button(size)), 0);
    EXPECT_GT(DarkInk(picture, button(tint)), 0);
    EXPECT_EQ(DarkInk(picture, button(plain)), 0);
    // The check box sits at the left of the value column, 3 pixels in and 2 down: a 13 x 13
    // grey frame with the check mark of a check box control inside it (not a filled square,
    // which reads as the third state). '#' frame, 'X' black, '.' white.
    const char* const checked[13] = {
        "#############", "#...........#", "#.........X.#", "#........XX.#", "#.......XXX.#",
        "#..X...XXX..#", "#..XX.XXX...#", "#..XXXXX....#", "#...XXX.....#", "#....X......#",
        "#...........#", "#...........#", "#############",
    };
    auto boxPixels = [&](const VmxPicture& shot) {
        std::vector<std::string> rows;
        RECT value = ValueColumn(on);
        for (int y = 0; y < 13; ++y) {
            std::string line;
            for (int x = 0; x < 13; ++x) {
                COLORREF c = AsColorRef(shot.At(value.left + 3 + x, value.top + 2 + y));
                line += c == kBlack ? 'X' : c == kWhite ? '.' : c == RGB(122, 122, 122) ? '#' : '?';
            }
            rows.push_back(line);
        }
        return rows;
    };
    EXPECT_EQ(boxPixels(picture), std::vector<std::string>(checked, checked + 13));
    EXPECT_EQ(VmxGridUserCheck(grid, *on, false), u"");
    std::vector<std::string> empty(13, "#...........#");
    empty.front() = empty.back() = "#############";
    EXPECT_EQ(boxPixels(Picture()), empty) << "unchecked: the empty frame";
}

TEST_F(GridPaintTest, TheDropDownListShowsItsEntriesHighlightsTheChosenOneAndScrollsToIt)
{
    EXPECT_EQ(VmxGridUserPick(grid, *size, u"e30"), u"");
    EXPECT_EQ(size->CurrentCellGet()->TextGet(), u"e30");
    EXPECT_EQ(wnd->DropListWindow(), nullptr) << "a choice closes the list";

    // Dropping it again: eight rows below the item, scrolled so that e30 is the last one shown.
    RECT row = Row(size);
    SendMessageW(wnd->m_hWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(row.right - 4, row.top + 4));
    HWND list = wnd->DropListWindow();
    ASSERT_NE(list, nullptr);
    RECT listRect{};
    VmxGetChildRect(list, &listRect);
    EXPECT_EQ(listRect.top, row.bottom);
    EXPECT_EQ(listRect.bottom - listRect.top, 8 * VMX_PGRID_ROW_HEIGHT);
    EXPECT_EQ(VmxGridDropListHighlight(list), 30);
    EXPECT_EQ(VmxGridDropListTop(list), 23);

    VmxPicture picture = Picture();
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (int i = 0; i < 8; ++i) {
        RECT entry{listRect.left + 1, listRect.top + i * VMX_PGRID_ROW_HEIGHT, listRect.right - 1,
                   listRect.top + (i + 1) * VMX_PGRID_ROW_HEIGHT};
        int lit = Count(picture, highlight, entry);
        int area = (entry.right - entry.left) * VMX_PGRID_ROW_HEIGHT;
        if (i == 7) {
            EXPECT_GT(lit, area / 2) << "e30 is highlighted";
        } else {
            EXPECT_EQ(lit, 0) << "entry " << 23 + i;
            EXPECT_GT(DarkInk(picture, entry), 0) << "entry " << 23 + i << " shows its text";
        }
    }

    // The arrow keys move the highlight, and the list follows it; Escape changes nothing.
    for (int i = 0; i < 9; ++i)
        VmxDeliverKey(list, VK_UP);
    EXPECT_EQ(VmxGridDropListHighlight(list), 21);
    EXPECT_EQ(VmxGridDropListTop(list), 21);
    VmxDeliverKey(list, VK_ESCAPE);
    EXPECT_EQ(wnd->DropListWindow(), nullptr);
    EXPECT_EQ(size->CurrentCellGet()->TextGet(), u"e30");
    EXPECT_EQ(grid.changes, 1);

    // Page Down moves the highlight a list's height (eight entries), Enter chooses it.
    SendMessageW(wnd->m_hWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(row.right - 4, row.top + 4));
    list = wnd->DropListWindow();
    ASSERT_NE(list, nullptr);
    VmxDeliverKey(list, VK_NEXT);
    EXPECT_EQ(VmxGridDropListHighlight(list), 38);
    VmxDeliverKey(list, VK_NEXT);
    EXPECT_EQ(VmxGridDropListHighlight(list), 39) << "not past the last entry";
    VmxDeliverKey(list, VK_PRIOR);
    EXPECT_EQ(VmxGridDropListHighlight(list), 31);
    VmxDeliverKey(list, VK_RETURN);
    EXPECT_EQ(wnd->DropListWindow(), nullptr);
    EXPECT_EQ(size->CurrentCellGet()->TextGet(), u"e31");
    EXPECT_EQ(grid.changes, 2);
}

TEST_F(GridPaintTest, AListWithoutRoomBelowItsRowDropsAbove)
{
    // Enough rows above "Size" that it ends up at the bottom of the window once scrolled to.
    for (int i = 0; i < 30; ++i)
        AddSpinValue(*look, CString::FromUtf8("Filler " + std::to_string(i)), i);
    look->ItemRemove(size);
    look->ItemInsert(size);
    wnd->RowsRebuild();
    EXPECT_EQ(VmxGridUserFocus(grid, *size), u"");
    RECT row = Row(size), client{};
    wnd->GetClientRect(&client);
    ASSERT_LT(client.bottom - row.bottom, VMX_PGRID_ROW_HEIGHT) << "the row is the last one shown";
    SendMessageW(wnd->m_hWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(row.right - 4, row.top + 4));
    HWND list = wnd->DropListWindow();
    ASSERT_NE(list, nullptr);
    RECT listRect{};
    VmxGetChildRect(list, &listRect);
    EXPECT_EQ(listRect.bottom, row.top);
    EXPECT_EQ(listRect.bottom - listRect.top, 8 * VMX_PGRID_ROW_HEIGHT);
    EXPECT_EQ(VmxGridUserPick(grid, *size, u"e39"), u"") << "the list scrolls to an entry far down";
    EXPECT_EQ(size->CurrentCellGet()->TextGet(), u"e39");
}

TEST_F(GridPaintTest, ANameTheGridCutsShowsWholeInATooltipWhileTooltipsAreOn)
{
    const char16_t* longName = u"An item name far too long for half of the grid";
    auto* wordy = AddSpinValue(*look, longName, 1);
    wnd->RowsRebuild();
    auto hover = [&](const CExtPropertyValue* value, int x) {
        RECT row = Row(value);
        POINT p{x, (row.top + row.bottom) / 2};
        ClientToScreen(wnd->m_hWnd, &p);
        VmxUserMouseMove(p);
        return VmxToolTipShownText(wnd->ToolTipWindow()).ToUtf8();
    };
    EXPECT_EQ(hover(wordy, 20), CString(longName).ToUtf8());
    EXPECT_EQ(hover(on, 20), "") << "a name that fits has no tip";
    EXPECT_EQ(hover(wordy, 40), CString(longName).ToUtf8());
    EXPECT_EQ(hover(wordy, ValueColumn(wordy).left + 10), "") << "its value fits";
    EXPECT_EQ(hover(wordy, 20), CString(longName).ToUtf8());

    // Scrolling puts another row under the resting mouse: the old tip goes, the next one is
    // that row's.
    for (int i = 0; i < 30; ++i)
        AddSpinValue(*look, CString::FromUtf8("Row " + std::to_string(i) + " with a name too long for the grid"), i);
    wnd->RowsRebuild();
    CExtPropertyValue* first =
        static_cast<CExtPropertyValue*>(look->ItemGetByName(u"Row 0 with a name too long for the grid"));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(VmxGridUserFocus(grid, *first), u"");
    RECT row = Row(first);
    POINT p{20, (row.top + row.bottom) / 2};
    ClientToScreen(wnd->m_hWnd, &p);
    VmxUserMouseMove(p);
    EXPECT_EQ(VmxToolTipShownText(wnd->ToolTipWindow()), u"Row 0 with a name too long for the grid");
    SendMessageW(wnd->m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(VmxToolTipShownText(wnd->ToolTipWindow()), u"");
    VmxUserMouseMove(p);
    EXPECT_EQ(VmxToolTipShownText(wnd->ToolTipWindow()), u"Row 1 with a name too long for the grid");

    grid.EnableToolTips(FALSE);
    EXPECT_EQ(VmxToolTipShownText(wnd->ToolTipWindow()), u"") << "switching off hides the tip";
    VmxUserMouseMove(p);
    EXPECT_EQ(VmxToolTipShownText(wnd->ToolTipWindow()), u"");
}

// The ink's left and right ends on the rows [top, bottom) of a picture, darker than mid grey.
std::pair<int, int> InkSpan(const VmxPicture& picture, int top, int bottom, int left, int right)
{
    int first = right, last = left - 1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (DarkInk(picture, {x, y, x + 1, y + 1})) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(GridPaintTest, TheDescriptionAreaShowsTheFocusedValuesNameAndDescription)
{
    tint->DescriptionSet(u"The colour of the tint");
    size->DescriptionSet(u"How big the things are, e0 to e39");
    RECT area{};
    ASSERT_TRUE(grid.DescriptionRect(&area));
    RECT wndRect{};
    VmxGetChildRect(wnd->m_hWnd, &wndRect);
    EXPECT_EQ(wndRect.bottom, area.top) << "the grid window ends above the area";
    RECT inside{area.left + 2, area.top + 2, area.right - 2, area.bottom - 2};
    EXPECT_EQ(DarkInk(VmxRenderWindow(grid.m_hWnd), inside), 0) << "nothing is focused yet";

    // The description's width, measured in the grid's font.
    auto width = [](const char16_t* text) {
        Canvas canvas(8, 8);
        HGDIOBJ old = SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc, text, int(std::char_traits<char16_t>::length(text)), &size);
        SelectObject(canvas.dc, old);
        return int(size.cx);
    };
    int middle = (area.top + area.bottom) / 2;
    for (CExtPropertyValue* value : {tint, size}) {
        SCOPED_TRACE(value->NameGet().ToUtf8());
        ASSERT_EQ(VmxGridUserFocus(grid, *value), u"");
        VmxPicture picture = VmxRenderWindow(grid.m_hWnd);
        auto [nameLeft, nameRight] = InkSpan(picture, area.top + 2, middle, area.left + 2, area.right - 2);
        auto [left, right] = InkSpan(picture, middle, area.bottom - 2, area.left + 2, area.right - 2);
        EXPECT_NEAR(nameRight - nameLeft + 1, width(value->NameGet()), 2) << "the name on the first line";
        EXPECT_NEAR(right - left + 1, width(value->DescriptionGet()), 2) << "the description below it";
    }
    // A category row describes nothing.
    SendMessageW(wnd->m_hWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(4, 4));
    EXPECT_EQ(DarkInk(VmxRenderWindow(grid.m_hWnd), inside), 0);
}

// A grid whose rows do not fit: the rows of the fixture and enough spin values below them for
// 40 rows in all, 17 of which show in the 312 pixels of the grid window.
class GridScrollTest : public GridPaintTest {
protected:
    void SetUp() override
    {
        GridPaintTest::SetUp();
        for (int i = 0; i < 35; ++i)
            last = AddSpinValue(*look, CString::FromUtf8("Filler " + std::to_string(i)), i);
        wnd->RowsRebuild();
    }
    // The bar's thumb as a person sees it: where the raised face lies in the shaft. The face's
    // inside (the button-face colour) starts 2 pixels below its top and ends 3 above its bottom.
    std::pair<int, int> ThumbSeen()
    {
        VmxPicture picture = Picture();
        int x = kWidth - kBar / 2, first = -1, lastFace = -1;
        for (int y = kBar; y < kHeight - kBar; ++y)
            if (AsColorRef(picture.At(x, y)) == GetSysColor(COLOR_BTNFACE)) {
                if (first < 0)
                    first = y;
                lastFace = y;
            }
        return {first - 2, lastFace - first + 5};
    }
    POINT OnBar(int y)
    {
        POINT p{kWidth - kBar / 2, y};
        ClientToScreen(wnd->m_hWnd, &p);
        return p;
    }

    // 400 less the combo bar, the tool bar (24 each) and the description area (40).
    static constexpr int kWidth = 300, kHeight = 312, kRows = 40, kShown = 17;
    const int kBar = GetSystemMetrics(SM_CXVSCROLL);
    CExtPropertyValue* last = nullptr;
};

TEST_F(GridPaintTest, RowsThatFitHaveNoScrollBar)
{
    HWND bar = wnd->ScrollBarWindow();
    EXPECT_TRUE(!bar || !IsWindowVisible(bar));
    EXPECT_EQ(Row(on).right, 300) << "the rows take the whole width";
}

TEST_F(GridScrollTest, TheScrollBarShowsWithAThumbSizedAndPlacedFromThePageAndTheRange)
{
    ASSERT_EQ(kBar, 17) << "the bar's width at 96 dots per inch";
    ASSERT_EQ(wnd->RowCount(), kRows);
    HWND bar = wnd->ScrollBarWindow();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    RECT place{};
    VmxGetChildRect(bar, &place);
    EXPECT_EQ(place.left, kWidth - kBar);
    EXPECT_EQ(place.right, kWidth);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.bottom, kHeight);
    EXPECT_EQ(Row(on).right, kWidth - kBar) << "the rows end where the bar begins";
    EXPECT_GT(DarkInk(Picture(), {kWidth - kBar, 0, kWidth, kBar}), 0) << "the up arrow";
    EXPECT_GT(DarkInk(Picture(), {kWidth - kBar, kHeight - kBar, kWidth, kHeight}), 0) << "the down arrow";

    // Between the arrows a shaft of 312 - 2 x 17 = 278 pixels; the thumb is to it as the page
    // (17 rows) is to the range (40 rows): 278 x 17 / 40 = 118. Its travel, 278 - 118 = 160
    // pixels, is to the shaft's free length as the top row is to the highest top row (23).
    struct Case {
        int top, thumbTop;
    } cases[] = {{0, 17}, {10, 17 + 160 * 10 / 23}, {23, 17 + 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        SendMessageW(wnd->m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.top), LPARAM(bar));
        ASSERT_EQ(wnd->TopRow(), c.top);
        EXPECT_EQ(ThumbSeen(), std::make_pair(c.thumbTop, 118));
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        SendMessageW(bar, SBM_GETSCROLLINFO, 0, LPARAM(&si));
        EXPECT_EQ(si.nMin, 0);
        EXPECT_EQ(si.nMax, kRows - 1);
        EXPECT_EQ(si.nPage, UINT(kShown));
        EXPECT_EQ(si.nPos, c.top);
    }
    EXPECT_EQ(ThumbSeen().first + ThumbSeen().second, kHeight - kBar) << "at the end it meets the down arrow";

    // Fewer rows again: the bar goes and the rows take the whole width.
    for (int i = 0; i < 35; ++i)
        delete look->ItemRemove(look->ItemGetByName(CString::FromUtf8("Filler " + std::to_string(i))));
    wnd->RowsRebuild();
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_EQ(wnd->TopRow(), 0);
    EXPECT_EQ(Row(on).right, kWidth);
}

TEST_F(GridScrollTest, TheWheelTheBarAndTheKeysScrollTheRows)
{
    // A notch (WHEEL_DELTA, 120) scrolls the desktop's three lines, so a finer wheel's 40 is
    // a line; what makes less than a line adds up until it makes one.
    EXPECT_EQ(VmxGridUserWheel(grid, -1), u"");
    EXPECT_EQ(wnd->TopRow(), 3);
    EXPECT_EQ(ThumbSeen().first, 17 + 160 * 3 / 23) << "the thumb follows";
    SendMessageW(wnd->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -20), 0);
    EXPECT_EQ(wnd->TopRow(), 3) << "half a line";
    SendMessageW(wnd->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -20), 0);
    EXPECT_EQ(wnd->TopRow(), 4) << "and another half";
    SendMessageW(wnd->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -40), 0);
    EXPECT_EQ(wnd->TopRow(), 5);
    SendMessageW(wnd->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 80), 0);
    EXPECT_EQ(wnd->TopRow(), 3) << "two lines back";
    EXPECT_EQ(VmxGridUserWheel(grid, 1), u"");
    EXPECT_EQ(wnd->TopRow(), 0);
    EXPECT_EQ(VmxGridUserWheel(grid, 5), u"");
    EXPECT_EQ(wnd->TopRow(), 0) << "not above the first row";
    // Over the bar, which does not scroll by itself, the wheel goes on to the grid window.
    HWND underBar = WindowFromPoint(OnBar(kHeight / 2));
    ASSERT_EQ(underBar, wnd->ScrollBarWindow());
    SendMessageW(underBar, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(wnd->TopRow(), 3);
    EXPECT_EQ(VmxGridUserWheel(grid, -20), u"");
    EXPECT_EQ(wnd->TopRow(), kRows - kShown) << "not past the last page";

    // A person's clicks on the bar: the up arrow a line, the shaft above the thumb a page.
    EXPECT_EQ(VmxUserMouseClick(OnBar(3)), u"");
    EXPECT_EQ(wnd->TopRow(), 22);
    EXPECT_EQ(VmxUserMouseClick(OnBar(kBar + 2)), u"");
    EXPECT_EQ(wnd->TopRow(), 22 - kShown);
    EXPECT_EQ(VmxUserMouseClick(OnBar(kHeight - 3)), u"");
    EXPECT_EQ(wnd->TopRow(), 6);
    EXPECT_EQ(VmxUserMouseClick(OnBar(kHeight - kBar - 2)), u"");
    EXPECT_EQ(wnd->TopRow(), 23) << "a page down, no further than the last page";

    // Dragging the thumb scrolls as it moves: its top taken to 69 pixels down the shaft is
    // nearest to row 10 (69 x 23 / 160 = 9.9).
    HWND bar = wnd->ScrollBarWindow();
    auto [top, length] = ThumbSeen();
    POINT grip = OnBar(top + length / 2);
    POINT barOrigin{0, 0};
    ClientToScreen(bar, &barOrigin);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x - barOrigin.x, grip.y - barOrigin.y));
    EXPECT_EQ(GetCapture(), bar);
    VmxUserMouseMove({grip.x, grip.y - (top - (17 + 69))});
    EXPECT_EQ(wnd->TopRow(), 10) << "while the button is down";
    SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(grip.x - barOrigin.x, grip.y - (top - 86) - barOrigin.y));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(wnd->TopRow(), 10);
    EXPECT_EQ(ThumbSeen().first, 17 + 160 * 10 / 23);

    // The keys move the focused row and the rows follow it.
    ASSERT_EQ(VmxGridUserFocus(grid, *tint), u"");
    EXPECT_EQ(wnd->TopRow(), 1) << "the wheel brought the row onto the screen";
    VmxDeliverKey(wnd->m_hWnd, VK_END);
    EXPECT_EQ(wnd->FocusedRow(), kRows - 1);
    EXPECT_EQ(wnd->TopRow(), kRows - kShown);
    VmxDeliverKey(wnd->m_hWnd, VK_HOME);
    EXPECT_EQ(wnd->TopRow(), 0);
    VmxDeliverKey(wnd->m_hWnd, VK_NEXT);
    EXPECT_EQ(wnd->FocusedRow(), kShown);
    EXPECT_EQ(wnd->TopRow(), 1) << "the focused row shows whole at the bottom";
}

TEST_F(GridScrollTest, TheWheelTakesAnOpenEditorsTextAndTheGridKeepsTheFocus)
{
    auto* first = static_cast<CExtPropertyValue*>(look->ItemGetByName(u"Filler 0"));
    ASSERT_EQ(VmxGridUserType(grid, *first, u"9"), u"");
    ASSERT_NE(wnd->EditorWindow(), nullptr);
    EXPECT_EQ(VmxGridUserWheel(grid, -1), u"");
    EXPECT_EQ(wnd->EditorWindow(), nullptr);
    EXPECT_EQ(first->CurrentCellGet()->TextGet(), u"9");
    EXPECT_EQ(GetFocus(), wnd->m_hWnd) << "the keys still reach the grid";
    const int focused = wnd->FocusedRow();
    VmxDeliverKey(wnd->m_hWnd, VK_DOWN);
    EXPECT_EQ(wnd->FocusedRow(), focused + 1);
}

TEST_F(GridScrollTest, APersonReachesTheLastItemAndEditsIt)
{
    EXPECT_EQ(VmxGridUserSet(grid, *last, u"77"), u"");
    EXPECT_EQ(last->CurrentCellGet()->TextGet(), u"77");
    EXPECT_EQ(grid.changes, 1);
    EXPECT_EQ(wnd->TopRow(), kRows - kShown);
    RECT row = Row(last);
    EXPECT_EQ(row.bottom, kShown * VMX_PGRID_ROW_HEIGHT) << "the last row shows whole";
    RECT name = row;
    name.right /= 2;
    EXPECT_GT(DarkInk(Picture(), name), 0) << "its name is drawn";
    // And back up, a notch at a time, until the first filler (row 5) shows at the top.
    auto* first = static_cast<CExtPropertyValue*>(look->ItemGetByName(u"Filler 0"));
    EXPECT_EQ(VmxGridUserSpin(grid, *first, true), u"");
    EXPECT_EQ(first->CurrentCellGet()->TextGet(), u"1");
    EXPECT_EQ(wnd->TopRow(), 5);
}

} // namespace
