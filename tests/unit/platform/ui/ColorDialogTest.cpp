// The colour dialog as a person answers it: it opens on the colour it was given, OK takes the
// three boxes (each cut to 0..255), a box without a number keeps it open, Cancel keeps the colour;
// its owner takes no input while it runs.
#include "Person.h"

#include "core/MessageBox.h"
#include "ui/ColorDialog.h"
#include "ui/UserInput.h"

#include <gtest/gtest.h>

namespace {

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ColorDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        old = VmxSetMessageBoxSink([this](const VmxMessageBox& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
        VmxRegisterClass(u"TestColorOwner", OwnerProc);
        ASSERT_TRUE(owner.CreateEx(0, u"TestColorOwner", u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        VmxSetMessageBoxSink(old);
    }

    static Person::Step Type(int id, const char16_t* text)
    {
        return [id, text](HWND d) { EXPECT_EQ(VmxUserReplaceText(GetDlgItem(d, id), text), u""); };
    }
    static Person::Step Click(int id)
    {
        return [id](HWND d) { EXPECT_EQ(VmxUserClick(GetDlgItem(d, id)), u""); };
    }

    CWnd owner;
    std::vector<CString> boxes;
    VmxMessageBoxSink old;
};

TEST_F(ColorDialogTest, OpensOnItsColourAndOkTakesTheBoxesCutToTheirRange)
{
    struct Case {
        const char16_t *red, *green, *blue;
        COLORREF result;
    } cases[] = {
        {u"200", u"100", u"50", RGB(200, 100, 50)},
        {u"300", u"-5", u" 7 ", RGB(255, 0, 7)},
    };
    for (const Case& c : cases) {
        CString shown[3];
        bool ownerEnabled = true;
        Person person({[&](HWND d) {
                           for (int i = 0; i < 3; ++i)
                               shown[i] = VmxWindowText(GetDlgItem(d, COLOR_RED + i));
                           ownerEnabled = IsWindowEnabled(owner.m_hWnd);
                       },
                       Type(COLOR_RED, c.red), Type(COLOR_GREEN, c.green), Type(COLOR_BLUE, c.blue), Click(IDOK)});
        CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN | CC_ANYCOLOR, &owner);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown[0], u"10");
        EXPECT_EQ(shown[1], u"20");
        EXPECT_EQ(shown[2], u"30");
        EXPECT_FALSE(ownerEnabled);
        EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
        EXPECT_EQ(dialog.GetColor(), c.result);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ColorDialogTest, ABoxWithoutANumberKeepsItOpenAndCancelKeepsTheColour)
{
    bool stillOpen = false;
    Person person({Type(COLOR_GREEN, u"lots"), Click(IDOK),
                   [&](HWND d) { stillOpen = IsWindowVisible(d) && GetFocus() == GetDlgItem(d, COLOR_GREEN); },
                   Type(COLOR_GREEN, u"99"), Click(IDCANCEL)});
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN, &owner);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes, std::vector<CString>{u"Please enter an integer."});
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
}

} // namespace
