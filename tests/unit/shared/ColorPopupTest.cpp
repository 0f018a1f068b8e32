// The colour popup as a person meets it: its cells at two resolutions for both cell rules, the
// arrow keys over every position, hot-tracking, and every way it ends. Each popup deletes itself
// (the fixture checks that none is left and that the capture is free).
#include "ColorPickerFixture.h"

#include "ui/ColorDialog.h"
#include "ui/Controls.h"
#include "ui/SystemMetrics.h"

#include "Person.h"
#include "platform/ui/MessageLog.h"

namespace colortest {
namespace {

using Lines = std::vector<std::string>;

struct MetricsCase {
    int dpi;
    ColorCellRule rule;
    int box, margin, width;
};

class ColorPopupTest : public ColorPickerFixture {};

// Cells, margins and widths: 14 s + 2 m with the edge width 2 (scaled to 3 at 120 and 144 dpi by
// the scaled rule; the truncated rule keeps the edge width).
TEST_F(ColorPopupTest, CellSizeAndWidthFollowTheResolutionByEachRule)
{
    const MetricsCase cases[] = {
        {96, ColorCellRule::Truncated, 18, 2, 256},  {120, ColorCellRule::Truncated, 22, 2, 312},
        {144, ColorCellRule::Truncated, 27, 2, 382}, {100, ColorCellRule::Truncated, 18, 2, 256},
        {96, ColorCellRule::Scaled, 18, 2, 256},     {120, ColorCellRule::Scaled, 23, 3, 328},
        {144, ColorCellRule::Scaled, 27, 3, 384},    {100, ColorCellRule::Scaled, 18, 2, 256},
    };
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + (c.rule == ColorCellRule::Scaled ? " scaled" : " truncated"));
        ScreenDpi dpi(c.dpi);
        Build({c.rule, ColorPickerThemeKind::GridKit});
        Open();
        CColorPopup* popup = Popup();
        EXPECT_EQ(popup->BoxSize(), c.box);
        EXPECT_EQ(popup->Margin(), c.margin);
        RECT r{};
        GetWindowRect(popup->m_hWnd, &r);
        EXPECT_EQ(r.right - r.left, c.width);
        // Directly below the button's bottom-left corner.
        RECT button{};
        GetWindowRect(picker->m_hWnd, &button);
        EXPECT_EQ(r.left, button.left);
        EXPECT_EQ(r.top, button.bottom);
        RECT cell{};
        ASSERT_TRUE(popup->GetCellRect(15, &cell));
        EXPECT_EQ(cell.left, c.box + c.margin);
        EXPECT_EQ(cell.top, c.box + c.margin);
        Key(VK_ESCAPE);
        page.DestroyWindow();
        picker.reset();
    }
}

// The point under the mouse, less the margin, divided by the cell size: centres and both sides
// of a cell edge. Integer division truncates toward zero, so the margin strip left of the grid
// still counts as column 0.
TEST_F(ColorPopupTest, HitTestingAtCentresAndEdges)
{
    struct Point {
        int x, y; // popup client coordinates, as multiples of the metrics below
        int expected;
    };
    for (auto rule : {ColorCellRule::Truncated, ColorCellRule::Scaled})
        for (int dpiValue : {96, 120}) {
            int s = dpiValue == 96 ? 18 : (rule == ColorCellRule::Scaled ? 23 : 22);
            int m = dpiValue == 120 && rule == ColorCellRule::Scaled ? 3 : 2;
            SCOPED_TRACE(std::to_string(dpiValue) + (rule == ColorCellRule::Scaled ? " scaled" : " truncated"));
            ScreenDpi dpi(dpiValue);
            Build({rule, ColorPickerThemeKind::GridKit});
            Open();
            const Point points[] = {
                {m + s / 2, m + s / 2, 0},                    // centre of cell 0
                {m + 13 * s + s / 2, m + 9 * s + s / 2, 139}, // centre of cell 139
                {m + s, m + 1, 1},                            // left edge of cell 1
                {m + s - 1, m + 1, 0},                        // one pixel left of it
                {m + 1, m + s, 14},                           // top edge of cell 14
                {m + 1, m + s - 1, 0},                        // one pixel above it
                {m - 1, m + 1, 0},                            // the margin strip: still column 0
                {m + 5 * s + 3, m + 3 * s + 3, 47},           // inside cell 47
            };
            int last = -1;
            for (const Point& p : points) {
                SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
                if (p.expected == last) { // no change: move elsewhere first
                    VmxUserMouseMove(CellCentre(70));
                }
                VmxUserMouseMove(OnPopup(p.x, p.y));
                EXPECT_EQ(Popup()->CurrentSel(), p.expected);
                last = p.expected;
            }
            Key(VK_ESCAPE);
            page.DestroyWindow();
            picker.reset();
        }
}

struct KeyCase {
    int start; // -1: no hot cell, -2: the custom box
    UINT key;
    int expected;
};

TEST_F(ColorPopupTest, ArrowKeysFromEveryKindOfPosition)
{
    const KeyCase cases[] = {
        {-1, VK_DOWN, -2},  {-1, VK_UP, -2},     {-1, VK_RIGHT, -2}, {-1, VK_LEFT, -2}, {-2, VK_DOWN, 0},
        {-2, VK_UP, 139},   {-2, VK_RIGHT, 0},   {-2, VK_LEFT, 139}, {0, VK_DOWN, 14},  {0, VK_UP, -2},
        {0, VK_RIGHT, 1},   {0, VK_LEFT, -2},    {13, VK_RIGHT, 14}, {13, VK_DOWN, 27}, {13, VK_UP, -2},
        {14, VK_LEFT, 13},  {14, VK_UP, 0},      {126, VK_DOWN, -2}, {126, VK_UP, 112}, {139, VK_RIGHT, -2},
        {139, VK_DOWN, -2}, {139, VK_LEFT, 138}, {139, VK_UP, 125},  {75, VK_LEFT, 74}, {75, VK_DOWN, 89},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " key " + std::to_string(c.key));
        Build({}, RGB(1, 2, 3)); // a colour outside the table: nothing but the custom box is chosen
        Open();
        if (c.start != -1)
            Hover(c.start);
        ASSERT_EQ(Popup()->CurrentSel(), c.start);
        Key(c.key);
        EXPECT_EQ(Popup()->CurrentSel(), c.expected);
        Key(VK_ESCAPE);
        page.DestroyWindow();
        picker.reset();
    }
}

// Right from the custom box walks the table in order and comes back to the box; each step sends
// its colour, the box the opening colour. Rows of the table known by value.
TEST_F(ColorPopupTest, WalkingRightVisitsEveryCellInTableOrder)
{
    Build({}, RGB(1, 2, 3));
    Open();
    Hover(-2);
    Take();
    for (int i = 0; i < 140; ++i) {
        Key(VK_RIGHT);
        ASSERT_EQ(Popup()->CurrentSel(), i);
    }
    Key(VK_RIGHT);
    EXPECT_EQ(Popup()->CurrentSel(), -2);
    Lines lines = Take();
    ASSERT_EQ(lines.size(), 141u);
    const std::pair<int, const char*> known[] = {{0, "0x0"},        {1, "0x701919"},  {14, "0x4F4F2F"},
                                                 {40, "0xFE00FE"},  {54, "0xFF00FF"}, {123, "0xFEFE00"},
                                                 {137, "0xFFFF00"}, {139, "0xEEF5FF"}};
    for (auto [index, colour] : known)
        EXPECT_EQ(lines[size_t(index)], std::string("SELCHANGE ") + colour + " 814");
    EXPECT_EQ(lines[140], "SELCHANGE 0x30201 814");
    // Left walks back the other way.
    for (int i = 139; i >= 0; --i) {
        Key(VK_LEFT);
        ASSERT_EQ(Popup()->CurrentSel(), i);
    }
    Key(VK_LEFT);
    EXPECT_EQ(Popup()->CurrentSel(), -2);
    Key(VK_ESCAPE);
}

TEST_F(ColorPopupTest, OneSelChangePerNewHotCellAndTheNamesShowAsTips)
{
    Build();
    Open();
    Hover(40);
    VmxUserMouseMove(OnPopup(Popup()->Margin() + 12 * 18 + 3, Popup()->Margin() + 2 * 18 + 3)); // still 40
    EXPECT_EQ(VmxToolTipShownText(Popup()->ToolTipWindow()), CString(u"Fuchsia"));
    Hover(54);
    EXPECT_EQ(VmxToolTipShownText(Popup()->ToolTipWindow()), CString(u"Magenta"));
    Hover(-2);
    EXPECT_EQ(VmxToolTipShownText(Popup()->ToolTipWindow()), CString()); // the box has no tool
    EXPECT_EQ(Take(),
              (Lines{"DROPDOWN 0x0 814", "SELCHANGE 0xFE00FE 814", "SELCHANGE 0xFF00FF 814", "SELCHANGE 0x0 814"}));
    EXPECT_EQ(picker->GetColor(), RGB(0, 0, 0)); // hot-tracking leaves the button's colour alone
    Key(VK_ESCAPE);
}

TEST_F(ColorPopupTest, TheOpeningColourMarksItsCell)
{
    const std::pair<COLORREF, int> cases[] = {
        {0xFF00FF, 54}, {0xFE00FE, 40}, {0xEEF5FF, 139}, {RGB(1, 2, 3), -2}, {0xFF000000, -2}};
    for (auto [colour, cell] : cases) {
        Build({}, colour);
        Open();
        EXPECT_EQ(Popup()->ChosenSel(), cell);
        Key(VK_ESCAPE);
        page.DestroyWindow();
        picker.reset();
    }
}

TEST_F(ColorPopupTest, EnterAtOnceAcceptsTheOpeningColour)
{
    Build({}, 0x701919);
    Open();
    Key(VK_RETURN);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Take(), (Lines{"DROPDOWN 0x701919 814", "CLOSEUP 0x701919 814", "SELENDOK 0x701919 814"}));
}

// Every cancellation sends the opening colour, whatever was hot.
TEST_F(ColorPopupTest, OutsideEscSecondClickAndDeactivationCancel)
{
    // A second click on the button, by the mouse or as a click on the control (`vmxhost edit`'s
    // `click`), lands on the popup that holds the capture.
    enum Way { Outside, Esc, SecondClick, ClickOnTheControl, Deactivate };
    for (Way way : {Outside, Esc, SecondClick, ClickOnTheControl, Deactivate}) {
        SCOPED_TRACE(int(way));
        Build({}, 0x701919);
        Open();
        Hover(61); // red is hot
        Take();
        switch (way) {
        case Outside: VmxUserMouseClick({5, 5}); break;
        case Esc: Key(VK_ESCAPE); break;
        case SecondClick: VmxUserMouseClick(ButtonCentre()); break;
        case ClickOnTheControl: EXPECT_EQ(VmxUserClick(picker->m_hWnd), u""); break;
        case Deactivate: VmxUserSwitchApplication(); break;
        }
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(CColorPopup::LiveCount(), 0);
        Lines expected{"CLOSEUP 0x701919 814", "SELENDCANCEL 0x701919 814"};
        // On the way back to the button the mouse passes less than a cell above the grid, which
        // the truncating division still counts as row 0: the button's centre lies over column 2
        // ((170 - 120 - 2) / 18), "Indigo".
        if (way == SecondClick || way == ClickOnTheControl)
            expected.insert(expected.begin(), "SELCHANGE 0x82004B 814");
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(picker->GetColor(), COLORREF(0x701919));
        page.DestroyWindow();
        picker.reset();
    }
}

// The messages of a second click on the button: the popup, holding the capture, gets the move and
// the click at the button's centre (170, 240) in its own coordinates, lets the capture go, tells the
// button and destroys itself; the button gets no mouse message and opens nothing.
TEST_F(ColorPopupTest, TheSecondClickGoesToThePopupWhichEndsItself)
{
    Build({}, 0x701919);
    Open();
    HWND popup = Popup()->m_hWnd;
    HWND tip = Popup()->ToolTipWindow();
    MessageLog log;
    log.Watch(picker->m_hWnd, "button", MessageLog::Input);
    log.Watch(popup, "popup", MessageLog::Input | MessageLog::Lifetime);
    log.Watch(tip, "tip", MessageLog::Lifetime);
    Take();
    EXPECT_EQ(VmxUserClick(picker->m_hWnd), u"");
    EXPECT_EQ(log.Take(),
              (Lines{"popup MOUSEMOVE 50 -11", "popup LBUTTONDOWN 50 -11", "popup LBUTTONUP 50 -11",
                     "popup CAPTURECHANGED", "popup DESTROY", "tip DESTROY", "tip NCDESTROY", "popup NCDESTROY"}));
    EXPECT_EQ(Take(), (Lines{"SELCHANGE 0x82004B 814", "CLOSEUP 0x701919 814", "SELENDCANCEL 0x701919 814"}));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(CColorPopup::LiveCount(), 0);
    EXPECT_FALSE(picker->IsPopupActive());
    // The next click opens it again.
    EXPECT_EQ(VmxUserClick(picker->m_hWnd), u"");
    ASSERT_TRUE(Popup());
    EXPECT_EQ(CColorPopup::LiveCount(), 1);
    Key(VK_ESCAPE);
}

// "More Colors..." runs the colour dialog, started at the opening colour; OK gives its colour,
// Cancel turns the end into a cancellation.
TEST_F(ColorPopupTest, MoreColorsThroughTheColourDialog)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Build({}, RGB(10, 20, 30));
        CString shownRed;
        Person person({[&](HWND dialog) {
            shownRed = VmxWindowText(GetDlgItem(dialog, COLOR_RED));
            if (!ok) {
                VmxUserClick(GetDlgItem(dialog, IDCANCEL));
                return;
            }
            VmxUserReplaceText(GetDlgItem(dialog, COLOR_RED), u"200");
            VmxUserReplaceText(GetDlgItem(dialog, COLOR_GREEN), u"100");
            VmxUserReplaceText(GetDlgItem(dialog, COLOR_BLUE), u"50");
            VmxUserClick(GetDlgItem(dialog, IDOK));
        }});
        Open();
        VmxUserMouseClick(CellCentre(-2));
        EXPECT_EQ(shownRed, CString(u"10"));
        EXPECT_EQ(Popup(), nullptr);
        if (ok)
            EXPECT_EQ(Take(), (Lines{"DROPDOWN 0x1E140A 814", "SELCHANGE 0x1E140A 814", "CLOSEUP 0x3264C8 814",
                                     "SELENDOK 0x3264C8 814", "SELCHANGE 0x3264C8 814"}));
        else
            EXPECT_EQ(Take(), (Lines{"DROPDOWN 0x1E140A 814", "SELCHANGE 0x1E140A 814", "CLOSEUP 0x1E140A 814",
                                     "SELENDCANCEL 0x1E140A 814"}));
        page.DestroyWindow();
        picker.reset();
    }
}

// A popup that would pass the screen's right edge moves left; one that would pass the bottom
// opens above the button.
TEST_F(ColorPopupTest, KeepsInsideTheScreen)
{
    Build();
    VmxSetScreenSize(300, 320);
    Open();
    RECT r{}, button{};
    GetWindowRect(Popup()->m_hWnd, &r);
    GetWindowRect(picker->m_hWnd, &button);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, button.top);
    Key(VK_ESCAPE);
    VmxSetScreenSize(1920, 1080);
}

} // namespace
} // namespace colortest
