// A page with one colour button (id 814) at a known place on the screen, the messages the page
// receives from it, and a person's mouse and keys aimed at the popup's cells.
#pragma once
#include "ColorPicker.h"
#include "ui/Mouse.h"
#include "ui/UserInput.h"
#include "ui/WindowPaint.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace colortest {

inline std::vector<std::string>& PageLog()
{
    static std::vector<std::string> log;
    return log;
}

inline std::string Hex(DWORD v)
{
    std::ostringstream s;
    s << "0x" << std::uppercase << std::hex << v;
    return s.str();
}

inline LRESULT PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const char* const names[] = {"SELCHANGE", "DROPDOWN", "CLOSEUP", "SELENDOK", "SELENDCANCEL"};
    if (message >= WM_COLORPICK_SELCHANGE && message <= WM_COLORPICK_SELENDCANCEL) {
        PageLog().push_back(std::string(names[message - WM_COLORPICK_SELCHANGE]) + " " + Hex(DWORD(wParam)) + " " +
                            std::to_string(lParam));
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        PageLog().push_back("BN_CLICKED " + std::to_string(LOWORD(wParam)));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A page object that hands owner-draw requests back to the button, as a property page does.
class Page : public CWnd {};

class ColorPickerFixture : public testing::Test {
protected:
    static constexpr int kId = 814;
    static constexpr POINT kPageAt{100, 200};
    static constexpr POINT kButtonAt{20, 30};

    void Build(ColorPickerStyle style = {}, COLORREF initial = RGB(0, 0, 0))
    {
        PageLog().clear();
        VmxRegisterClass(u"ColorTestPage", PageProc);
        HWND hwnd = CreateWindowExW(0, u"ColorTestPage", u"", WS_POPUP | WS_VISIBLE, kPageAt.x, kPageAt.y, 400, 200,
                                    nullptr, 0, nullptr);
        ASSERT_TRUE(hwnd);
        page.Attach(hwnd);
        HWND button = CreateWindowExW(0, u"Button", u"Background", WS_CHILD | WS_VISIBLE | WS_TABSTOP, kButtonAt.x,
                                      kButtonAt.y, 100, 12, hwnd, kId, nullptr);
        ASSERT_TRUE(button);
        picker = std::make_unique<CColorPicker>(style);
        ASSERT_TRUE(picker->SubclassWindow(button));
        picker->SetColor(initial);
        PageLog().clear();
    }

    void TearDown() override
    {
        if (page.m_hWnd)
            page.DestroyWindow();
        picker.reset();
        EXPECT_EQ(CColorPopup::LiveCount(), 0);
        EXPECT_EQ(GetCapture(), nullptr);
    }

    // The popup holding the capture, null when none is open.
    CColorPopup* Popup() const { return dynamic_cast<CColorPopup*>(VmxAttachedObject(GetCapture())); }

    POINT ButtonCentre() const
    {
        RECT r{};
        GetWindowRect(picker->m_hWnd, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void Open()
    {
        ASSERT_EQ(VmxUserMouseClick(ButtonCentre()), CString());
        ASSERT_TRUE(Popup());
    }

    // A popup-client point as a screen point.
    POINT OnPopup(int x, int y) const
    {
        POINT p{x, y};
        ClientToScreen(Popup()->m_hWnd, &p);
        return p;
    }

    // The centre of cell `index` (-2: the custom box), from the popup's own layout.
    POINT CellCentre(int index) const
    {
        RECT r{};
        EXPECT_TRUE(Popup()->GetCellRect(index, &r));
        return OnPopup((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    void Hover(int index) { VmxUserMouseMove(CellCentre(index)); }
    void Key(UINT key) { VmxUserKeyToWindow(Popup()->m_hWnd, key); }

    std::vector<std::string> Take()
    {
        std::vector<std::string> lines;
        lines.swap(PageLog());
        return lines;
    }

    Page page;
    std::unique_ptr<CColorPicker> picker;
};

// Sets the screen resolution for one test and puts 96 back.
class ScreenDpi {
public:
    explicit ScreenDpi(int dpi) { VmxSetScreenDpi(dpi, dpi); }
    ~ScreenDpi() { VmxSetScreenDpi(96, 96); }
};

} // namespace colortest
