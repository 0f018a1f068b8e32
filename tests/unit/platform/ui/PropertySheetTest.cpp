// Property sheets driven by a person: when pages are made, what leaving a page, OK, Cancel and
// Help send to which page, and how a failed exchange keeps the person on the page.
#include "MessageLog.h"
#include "Person.h"

#include "core/MessageBox.h"
#include "ui/DataExchange.h"
#include "ui/PropertySheet.h"
#include "ui/UserInput.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class TestPage : public CPropertyPage {
public:
    TestPage(UINT id, int box, std::string name, Lines& log) : CPropertyPage(id), m_box(box), m_name(name), m_log(log)
    {
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        m_log.push_back(m_name + " " + MessageLog::NotifyCode(reinterpret_cast<NMHDR*>(lParam)->code));
        return CPropertyPage::OnNotify(wParam, lParam, result);
    }
    BOOL OnInitDialog() override
    {
        m_log.push_back(m_name + " INITDIALOG");
        return CPropertyPage::OnInitDialog();
    }
    int m_value = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, m_box, m_value); }

private:
    int m_box;
    std::string m_name;
    Lines& m_log;
};

class PropertySheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        old = VmxSetMessageBoxSink([this](const VmxMessageBox& box) {
            boxes.push_back(box.text.ToUtf8());
            return IDOK;
        });
        first.m_value = 1;
        second.m_value = 2;
        sheet.AddPage(&first);
        sheet.AddPage(&second);
    }
    void TearDown() override { VmxSetMessageBoxSink(old); }

    static HWND Tab(HWND sheet) { return GetDlgItem(sheet, AFX_IDC_TAB_CONTROL); }
    HWND Box(CPropertyPage& page, int id) { return GetDlgItem(page.m_hWnd, id); }

    Lines log;
    TestPage first{101, 20, "first", log};
    TestPage second{102, 30, "second", log};
    CPropertySheet sheet{u"Sheet"};
    std::vector<std::string> boxes;
    VmxMessageBoxSink old;
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownAndAskedWhenLeft)
{
    bool secondMadeAtStart = true;
    Person person({
        [&](HWND) { secondMadeAtStart = second.m_hWnd != nullptr; },
        [&](HWND s) { VmxUserClickTab(Tab(s), 1); },
        [&](HWND s) { VmxUserClickTab(Tab(s), 0); },
        [&](HWND s) { VmxUserClick(GetDlgItem(s, IDCANCEL)); },
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(secondMadeAtStart);
    EXPECT_EQ(log, (Lines{"first INITDIALOG", "first PSN_SETACTIVE", "first PSN_KILLACTIVE", "second INITDIALOG",
                          "second PSN_SETACTIVE", "second PSN_KILLACTIVE", "first PSN_SETACTIVE",
                          "first PSN_QUERYCANCEL", "first PSN_RESET", "second PSN_RESET"}));
    EXPECT_EQ(first.m_hWnd, nullptr);
    EXPECT_EQ(second.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, ABadNumberKeepsThePersonOnThePage)
{
    bool firstStillShown = false;
    int tabAfter = -1;
    Person person({
        [&](HWND) { VmxUserReplaceText(Box(first, 20), u"1x"); },
        [&](HWND s) { VmxUserClickTab(Tab(s), 1); },
        [&](HWND s) {
            firstStillShown = first.IsWindowVisible() && !second.m_hWnd;
            tabAfter = int(SendMessageW(Tab(s), TCM_GETCURSEL, 0, 0));
            VmxUserClick(GetDlgItem(s, IDOK));
        },
        [&](HWND s) { VmxUserClick(GetDlgItem(s, IDCANCEL)); },
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(firstStillShown);
    EXPECT_EQ(tabAfter, 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Please enter an integer.", "Please enter an integer."}));
    EXPECT_EQ(first.m_value, 1);
}

TEST_F(PropertySheetTest, OkAppliesEveryPageMadeSoFar)
{
    Person person({
        [&](HWND) { VmxUserReplaceText(Box(first, 20), u"10"); },
        [&](HWND s) { VmxUserClickTab(Tab(s), 1); },
        [&](HWND) { VmxUserReplaceText(Box(second, 30), u"20"); },
        [&](HWND s) { VmxUserClick(GetDlgItem(s, IDOK)); },
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.m_value, 10);
    EXPECT_EQ(second.m_value, 20);
    Lines tail(log.end() - 3, log.end());
    EXPECT_EQ(tail, (Lines{"second PSN_KILLACTIVE", "first PSN_APPLY", "second PSN_APPLY"}));
}

TEST_F(PropertySheetTest, APageNeverShownKeepsItsValuesAndHearsNothing)
{
    Person person({
        [&](HWND) { VmxUserReplaceText(Box(first, 20), u"11"); },
        [&](HWND) { VmxUserKey(Box(first, 20), VK_RETURN); },
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.m_value, 11);
    EXPECT_EQ(second.m_value, 2);
    for (const std::string& line : log)
        EXPECT_EQ(line.rfind("second", 0), std::string::npos) << line;
}

TEST_F(PropertySheetTest, HelpGoesToTheShownPageAndTheSheetStaysOpen)
{
    bool openAfterHelp = false;
    Person person({
        [&](HWND s) { VmxUserClickTab(Tab(s), 1); },
        [&](HWND s) { VmxUserClick(GetDlgItem(s, IDHELP)); },
        [&](HWND s) {
            openAfterHelp = IsWindowVisible(s);
            VmxUserKey(Box(second, 30), VK_ESCAPE);
        },
    });
    sheet.m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;
    first.m_psp.dwFlags |= PSP_HASHELP;
    second.m_psp.dwFlags |= PSP_HASHELP;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(std::count(log.begin(), log.end(), "second PSN_HELP"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first PSN_HELP"), 0);
}

TEST_F(PropertySheetTest, ButtonsFollowTheSheetsFlags)
{
    struct Case {
        DWORD flags;
        bool apply;
        bool help;
    } cases[] = {
        {0, true, false},
        {PSH_NOAPPLYNOW, false, false},
        {PSH_HASHELP, true, true},
        {PSH_NOAPPLYNOW | PSH_HASHELP, false, true},
    };
    for (const Case& c : cases) {
        bool apply = false, help = false, ok = false, cancel = false;
        TestPage page(101, 20, "page", log);
        CPropertySheet s(u"Flags");
        s.m_psh.dwFlags = c.flags;
        s.AddPage(&page);
        Person person({[&](HWND w) {
            apply = GetDlgItem(w, ID_APPLY_NOW) != nullptr;
            help = GetDlgItem(w, IDHELP) != nullptr;
            ok = IsWindowVisible(GetDlgItem(w, IDOK));
            cancel = IsWindowVisible(GetDlgItem(w, IDCANCEL));
        }});
        EXPECT_EQ(s.DoModal(), IDCANCEL); // nobody is left: the person closes the sheet
        EXPECT_EQ(apply, c.apply) << c.flags;
        EXPECT_EQ(help, c.help) << c.flags;
        EXPECT_TRUE(ok && cancel);
    }
}

TEST_F(PropertySheetTest, TheOwnerIsDisabledWhileTheSheetRuns)
{
    VmxRegisterClass(u"TestOwner", DefWindowProcW);
    HWND owner = CreateWindowExW(0, u"TestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, 0, nullptr);
    CPropertySheet owned(u"Owned", CWnd::FromHandle(owner));
    TestPage page(101, 20, "page", log);
    owned.AddPage(&page);
    bool ownerEnabled = true;
    Person person({[&](HWND) { ownerEnabled = IsWindowEnabled(owner); }});
    owned.DoModal();
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

} // namespace
