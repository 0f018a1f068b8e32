// Dialog data exchange: the class library's integer reading, and what a failed exchange does to
// the message box, the focus, the selection and the members.
#include "MessageLog.h"
#include "Person.h"

#include "core/MessageBox.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/UserInput.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(ScanIntTest, ReadsWhatTheClassLibraryReads)
{
    struct Case {
        const char16_t* text;
        bool ok;
        int value;
    } cases[] = {
        {u"12", true, 12},
        {u"  7\t ", true, 7},
        {u"-3", true, -3},
        {u"+5", true, 5},
        {u"0", true, 0},
        {u"000", true, 0},
        {u"+0", false, 0},
        {u"-0", false, 0},
        {u"", false, 0},
        {u"   ", false, 0},
        {u"abc", false, 0},
        {u"12a", false, 0},
        {u"1 2", false, 0},
        {u"0x10", false, 0},
        {u"3.5", false, 0},
        {u"99999999999", true, 2147483647},
        {u"-99999999999", true, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        int value = 1234;
        EXPECT_EQ(VmxScanInt(c.text, value), c.ok) << CString(c.text).ToUtf8();
        if (c.ok)
            EXPECT_EQ(value, c.value) << CString(c.text).ToUtf8();
        else
            EXPECT_EQ(value, 1234) << "a failed read leaves the value alone";
    }
}

class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(100) {}
    int m_first = 1;
    int m_second = 2;
    CString m_text = u"text";
    int m_flag = 0;
    int m_choice = -1;
    CComboBox m_combo;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 10, m_first);
        DDX_Text(dx, 11, m_second);
        DDX_Text(dx, 12, m_text);
        DDX_Check(dx, 13, m_flag);
        DDX_CBIndex(dx, 14, m_choice);
        DDX_Control(dx, 14, m_combo);
    }
};

class DataExchangeTest : public testing::Test {
protected:
    void SetUp() override
    {
        old = VmxSetMessageBoxSink([this](const VmxMessageBox& box) {
            boxes.push_back(box);
            return IDOK;
        });
        ASSERT_TRUE(dialog.VmxCreateFromTemplate(nullptr, false));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        VmxSetMessageBoxSink(old);
    }
    HWND Item(int id) { return GetDlgItem(dialog.m_hWnd, id); }

    ExchangeDialog dialog;
    std::vector<VmxMessageBox> boxes;
    VmxMessageBoxSink old;
};

TEST_F(DataExchangeTest, FirstExchangeFillsTheControlsAndReportsEachChangedText)
{
    // WM_INITDIALOG ran the exchange into the controls.
    EXPECT_EQ(VmxWindowText(Item(10)), u"1");
    EXPECT_EQ(VmxWindowText(Item(11)), u"2");
    EXPECT_EQ(VmxWindowText(Item(12)), u"text");
    EXPECT_EQ(SendMessageW(Item(14), CB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(CWnd::FromHandle(Item(14)), &dialog.m_combo);
    // An exchange that changes a text reports it; one that finds the same text stays quiet.
    MessageLog log;
    log.Watch(dialog.m_hWnd);
    dialog.m_second = 20;
    dialog.UpdateData(FALSE);
    EXPECT_EQ(log.Take(), (Lines{"COMMAND 11 EN_UPDATE", "COMMAND 11 EN_CHANGE"}));
}

TEST_F(DataExchangeTest, ReadingBackTakesWhatThePersonDid)
{
    VmxUserReplaceText(Item(10), u" 42 ");
    VmxUserReplaceText(Item(12), u"  blanks kept  ");
    VmxUserClick(Item(13));
    VmxUserChoose(Item(14), 2);
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_first, 42);
    EXPECT_EQ(dialog.m_text, u"  blanks kept  ");
    EXPECT_EQ(dialog.m_flag, 1);
    EXPECT_EQ(dialog.m_choice, 2);
    EXPECT_TRUE(boxes.empty());
}

// A disabled or hidden control takes no input from a person but is read back all the same: OK
// stores what the program put into it, a bad number in it included.
TEST_F(DataExchangeTest, DisabledAndHiddenControlsAreReadBackLikeAnyOther)
{
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        for (int id : {10, 11, 12, 13, 14}) {
            if (hide)
                ShowWindow(Item(id), SW_HIDE);
            else
                EnableWindow(Item(id), FALSE);
        }
        SetWindowTextW(Item(10), u"31");
        SetWindowTextW(Item(12), u"kept");
        SendMessageW(Item(13), BM_SETCHECK, BST_CHECKED, 0);
        SendMessageW(Item(14), CB_SETCURSEL, 1, 0);
        EXPECT_EQ(VmxUserType(Item(12), u"typed"), hide ? u"hidden" : u"disabled");
        EXPECT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(dialog.m_first, 31);
        EXPECT_EQ(dialog.m_text, u"kept");
        EXPECT_EQ(dialog.m_flag, 1);
        EXPECT_EQ(dialog.m_choice, 1);
        SetWindowTextW(Item(11), u"x");
        EXPECT_FALSE(dialog.UpdateData(TRUE));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, u"Please enter an integer.");
        boxes.clear();
        SetWindowTextW(Item(11), u"2");
        for (int id : {10, 11, 12, 13, 14}) {
            ShowWindow(Item(id), SW_SHOW);
            EnableWindow(Item(id), TRUE);
        }
    }
}

TEST_F(DataExchangeTest, BadIntegerStopsTheExchangeWithTheMessageAndTheFocusOnTheBox)
{
    VmxUserReplaceText(Item(10), u"5");
    VmxUserReplaceText(Item(11), u"twelve");
    VmxUserReplaceText(Item(12), u"changed");
    SetFocus(Item(12));
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Please enter an integer.");
    EXPECT_EQ(boxes[0].type & MB_ICONEXCLAMATION, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(GetFocus(), Item(11));
    DWORD start = 9, end = 9;
    SendMessageW(Item(11), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
    // The members before the bad box took their values, the bad one and those after kept theirs.
    EXPECT_EQ(dialog.m_first, 5);
    EXPECT_EQ(dialog.m_second, 2);
    EXPECT_EQ(dialog.m_text, u"text");
}

TEST_F(DataExchangeTest, OkKeepsTheDialogOpenWhileTheExchangeFails)
{
    dialog.DestroyWindow();
    bool stillOpen = false;
    Person person({
        [](HWND d) { VmxUserReplaceText(GetDlgItem(d, 10), u"x"); },
        [](HWND d) { VmxUserKey(GetDlgItem(d, 12), VK_RETURN); },
        [&](HWND d) {
            stillOpen = IsWindowVisible(d) && GetFocus() == GetDlgItem(d, 10);
            VmxUserReplaceText(GetDlgItem(d, 10), u"77");
        },
        [](HWND d) { VmxUserClick(GetDlgItem(d, IDOK)); },
    });
    ExchangeDialog modal;
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(modal.m_first, 77);
    EXPECT_EQ(modal.m_hWnd, nullptr);
}

} // namespace
