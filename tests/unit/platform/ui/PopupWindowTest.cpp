// What a drop-down popup window relies on from the window manager: the mouse capture taking every
// click (one aimed at a control included), another application's activation reaching every
// top-level window, a tooltip fed by the window's own pre-translation, and an object that deletes
// itself when its window goes, however the window goes.
#include "MessageLog.h"

#include "ui/Mouse.h"
#include "ui/ToolTip.h"
#include "ui/UserInput.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A page at (100, 50) with a push button at (20, 10) of it, 80 x 20.
class PopupWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        VmxRegisterClass(u"TestPopupPage", PlainProc);
        VmxRegisterClass(u"TestPopup", PlainProc);
        page = CreateWindowExW(0, u"TestPopupPage", u"", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, 0, nullptr);
        ASSERT_TRUE(page);
        button = CreateWindowExW(0, u"Button", u"Open", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 10, 80, 20, page,
                                 UINT(41), nullptr);
        ASSERT_TRUE(button);
    }
    void TearDown() override
    {
        ReleaseCapture();
        DestroyWindow(page);
    }

    // A popup below the button, owned by it, as a drop-down window is.
    HWND OpenPopup()
    {
        HWND popup = CreateWindowExW(0, u"TestPopup", u"", WS_POPUP | WS_VISIBLE, 120, 80, 100, 60, button, 0, nullptr);
        EXPECT_TRUE(popup);
        return popup;
    }

    HWND page = nullptr;
    HWND button = nullptr;
};

// The button's centre is (160, 70) on the screen: (40, -10) in the popup's client area.
TEST_F(PopupWindowTest, TheCaptureTakesAClickAimedAtAControl)
{
    HWND popup = OpenPopup();
    MessageLog log;
    log.Watch(page, "page");
    log.Watch(button, "button", MessageLog::Notifications | MessageLog::Input);
    log.Watch(popup, "popup", MessageLog::Input);
    EXPECT_EQ(SetCapture(popup), nullptr);
    EXPECT_EQ(GetCapture(), popup);

    EXPECT_EQ(VmxUserClick(button), u"");
    EXPECT_EQ(log.Take(), (Lines{"popup MOUSEMOVE 40 -10", "popup LBUTTONDOWN 40 -10", "popup LBUTTONUP 40 -10"}));
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 160);
    EXPECT_EQ(cursor.y, 70);
    EXPECT_EQ(GetMessagePos(), DWORD(MAKELONG(160, 70)));

    // So does a click on a tab: the tab stays; the tab control's centre is (220, 140).
    HWND tab =
        CreateWindowExW(0, u"SysTabControl32", u"", WS_CHILD | WS_VISIBLE, 20, 40, 200, 100, page, UINT(42), nullptr);
    for (const char16_t* text : {u"One", u"Two"}) {
        TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(text), 0, -1, 0};
        SendMessageW(tab, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
    }
    EXPECT_EQ(VmxUserClickTab(tab, 1), u"");
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(log.Take(), (Lines{"popup MOUSEMOVE 100 60", "popup LBUTTONDOWN 100 60", "popup LBUTTONUP 100 60"}));
    EXPECT_EQ(VmxUserClickTab(tab, 2), u"no such tab");

    // So does the click that typing into a box starts with: the box takes no focus, so nothing
    // is typed into it, and the step says so. The click is at the box's corner, the page's
    // (20, 150), which is the screen's (120, 200) and the popup's (0, 120).
    HWND edit = CreateWindowExW(0, u"Edit", u"kept", WS_CHILD | WS_VISIBLE, 20, 150, 100, 20, page, UINT(43), nullptr);
    EXPECT_EQ(VmxUserType(edit, u"typed"), u"the click went to the open popup, which closed: nothing was typed");
    EXPECT_EQ(VmxUserReplaceText(edit, u"typed"), u"the click went to the open popup, which closed: nothing was typed");
    EXPECT_EQ(VmxWindowText(edit), u"kept");
    EXPECT_EQ(log.Take(), (Lines{"popup MOUSEMOVE 0 120", "popup LBUTTONDOWN 0 120", "popup LBUTTONUP 0 120",
                                 "popup MOUSEMOVE 0 120", "popup LBUTTONDOWN 0 120", "popup LBUTTONUP 0 120"}));

    // A click anywhere, on the desktop too, goes to the holder.
    EXPECT_EQ(VmxUserMouseClick({1000, 900}), u"");
    EXPECT_EQ(log.Take(), (Lines{"popup MOUSEMOVE 880 820", "popup LBUTTONDOWN 880 820", "popup LBUTTONUP 880 820"}));

    // Losing the capture is told to the holder; the next click reaches the button.
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(VmxUserClick(button), u"");
    EXPECT_EQ(log.Take(), (Lines{"popup CAPTURECHANGED", "button LBUTTONDOWN 40 10", "button SETFOCUS",
                                 "button LBUTTONUP 40 10", "page COMMAND 41 BN_CLICKED"}));
    EXPECT_EQ(VmxUserClickTab(tab, 1), u"");
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(log.Take(),
              (Lines{"button KILLFOCUS", "page NOTIFY 42 TCN_SELCHANGING", "page NOTIFY 42 TCN_SELCHANGE"}));

    // Another window taking the capture takes it from the holder, which is told.
    SetCapture(popup);
    EXPECT_EQ(SetCapture(page), popup);
    EXPECT_EQ(log.Take(), (Lines{"popup CAPTURECHANGED"}));
    DestroyWindow(popup);
}

TEST_F(PopupWindowTest, AnotherApplicationBecomingActiveReachesEveryTopLevelWindow)
{
    HWND popup = OpenPopup();
    HWND other = CreateWindowExW(0, u"TestPopupPage", u"", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr);
    MessageLog log;
    log.Watch(page, "page", MessageLog::Input);
    log.Watch(button, "button", MessageLog::Input);
    log.Watch(popup, "popup", MessageLog::Input);
    log.Watch(other, "hidden", MessageLog::Input);
    VmxUserSwitchApplication();
    EXPECT_EQ(log.Take(), (Lines{"page ACTIVATEAPP 0", "popup ACTIVATEAPP 0", "hidden ACTIVATEAPP 0"}));
    DestroyWindow(other);
}

// A window object that feeds its tooltip from its own pre-translation, as a popup with a tip per
// cell does: two tools, (0, 0)-(50, 30) "Left" and (50, 0)-(100, 30) "Right".
class TippedWindow : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        relayed.push_back(msg->message);
        if (tip.m_hWnd)
            tip.RelayEvent(msg);
        return CWnd::PreTranslateMessage(msg);
    }
    CToolTipCtrl tip;
    std::vector<UINT> relayed;
};

TEST_F(PopupWindowTest, ATooltipFedByThePreTranslationShowsTheToolUnderTheMouse)
{
    TippedWindow window;
    ASSERT_TRUE(window.CreateEx(0, u"TestPopup", u"", WS_POPUP | WS_VISIBLE, RECT{120, 80, 220, 140}, nullptr, 0));
    ASSERT_TRUE(window.tip.Create(&window));
    RECT left{0, 0, 50, 30}, right{50, 0, 100, 30};
    ASSERT_TRUE(window.tip.AddTool(&window, u"Left", &left, 1));
    ASSERT_TRUE(window.tip.AddTool(&window, u"Right", &right, 1));
    EXPECT_EQ(window.tip.GetToolCount(), 2);

    struct Step {
        POINT screen;
        const char16_t* shown;
    } steps[] = {
        {{130, 90}, u"Left"}, {{149, 109}, u"Left"}, {{170, 90}, u"Right"}, {{170, 125}, u""}, {{125, 85}, u"Left"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.screen.x) + "," + std::to_string(s.screen.y));
        VmxUserMouseMove(s.screen);
        EXPECT_EQ(VmxToolTipShownText(window.tip.m_hWnd), CString(s.shown));
    }
    // Below and right of the pointer.
    RECT at{};
    GetWindowRect(window.tip.m_hWnd, &at);
    EXPECT_EQ(at.left, 127);
    EXPECT_EQ(at.top, 105);
    // A press hides the tip; an inactive tooltip shows nothing.
    VmxUserMouseClick({130, 90});
    EXPECT_EQ(VmxToolTipShownText(window.tip.m_hWnd), CString());
    window.tip.Activate(FALSE);
    VmxUserMouseMove({170, 90});
    EXPECT_EQ(VmxToolTipShownText(window.tip.m_hWnd), CString());
    EXPECT_EQ(window.relayed, (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE,
                                                 WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}));
}

// A window object made with new that ends itself: a release of the button destroys its window
// from inside that message's handler, and WM_NCDESTROY deletes the object.
class SelfDeleting : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    explicit SelfDeleting(int& live) : m_live(live) { ++m_live; }
    ~SelfDeleting() override { --m_live; }

protected:
    LRESULT OnLButtonUp(WPARAM, LPARAM)
    {
        DestroyWindow(); // deletes this object
        return 0;
    }
    LRESULT OnNcDestroy(WPARAM, LPARAM)
    {
        Default();
        Detach();
        delete this;
        return 0;
    }

private:
    int& m_live;
};

BEGIN_MESSAGE_MAP(SelfDeleting, CWnd)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
ON_MESSAGE(WM_NCDESTROY, OnNcDestroy)
END_MESSAGE_MAP()

TEST_F(PopupWindowTest, AWindowObjectDeletesItselfHoweverItsWindowGoes)
{
    enum Way { OwnHandler, FromOutside, WithItsOwner };
    for (Way way : {OwnHandler, FromOutside, WithItsOwner}) {
        SCOPED_TRACE(int(way));
        int live = 0;
        auto* object = new SelfDeleting(live);
        ASSERT_TRUE(object->CreateEx(0, u"TestPopup", u"", WS_POPUP | WS_VISIBLE, RECT{120, 80, 220, 140},
                                     CWnd::FromHandle(button), 0));
        HWND popup = object->m_hWnd;
        // A tooltip the object owns goes with it.
        CToolTipCtrl* tip = new CToolTipCtrl;
        ASSERT_TRUE(tip->Create(object));
        HWND tipWindow = tip->m_hWnd;
        MessageLog log;
        log.Watch(popup, "popup", MessageLog::Lifetime);
        log.Watch(tipWindow, "tip", MessageLog::Lifetime);
        EXPECT_EQ(live, 1);
        switch (way) {
        case OwnHandler:
            SetCapture(popup);
            VmxUserMouseClick({5, 5});
            break;
        case FromOutside: DestroyWindow(popup); break;
        case WithItsOwner: DestroyWindow(page); break;
        }
        EXPECT_EQ(live, 0);
        EXPECT_FALSE(IsWindow(popup));
        EXPECT_FALSE(IsWindow(tipWindow));
        EXPECT_EQ(tip->m_hWnd, nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(log.Take(), (Lines{"popup DESTROY", "tip DESTROY", "tip NCDESTROY", "popup NCDESTROY"}));
        delete tip;
        if (way == WithItsOwner)
            SetUp();
    }
}

} // namespace
