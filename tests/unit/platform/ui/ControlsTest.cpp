// The standard controls driven as a person drives them: which notifications reach the parent, in
// which order, and what the control holds afterwards.
#include "MessageLog.h"

#include "ui/OwnerDraw.h"
#include "ui/Mouse.h"
#include "ui/Paint.h"
#include "ui/SystemMetrics.h"
#include "ui/UserInput.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// A nonzero answer refuses the step or tab change that the control asks about. It is a global
// because a window procedure cannot reach the fixture, and SetUp clears it because a test may end
// with it still set to 1.
LRESULT g_notifyAnswer = 0; // what the parent answers to WM_NOTIFY

// WM_NOTIFY is the one message answered here. WM_COMMAND and WM_VSCROLL go on to the default
// procedure, and the tests see them through MessageLog instead.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY)
        return g_notifyAnswer;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Each test gets a fresh visible parent of 400 by 300 at the screen's corner. The controls are its
// children, so destroying it in TearDown destroys them too, and a test destroys a control itself
// where it needs it gone sooner.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_notifyAnswer = 0;
        VmxRegisterClass(u"TestParent", ParentProc);
        parent = CreateWindowExW(0, u"TestParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0, nullptr);
        ASSERT_TRUE(parent);
    }
    void TearDown() override { DestroyWindow(parent); }

    // For a child window the menu argument carries the control's id, which is the number that
    // appears in the logged lines. The check is EXPECT_TRUE because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    HWND Make(const char16_t* cls, DWORD style, int id, int width = 100, int height = 20)
    {
        HWND c = CreateWindowExW(0, cls, u"", style | WS_CHILD | WS_VISIBLE, 10, 10, width, height, parent, UINT(id),
                                 nullptr);
        EXPECT_TRUE(c);
        return c;
    }

    HWND parent = nullptr;
};

TEST_F(ControlsTest, TypingReportsEveryCharacterAfterTheFocus)
{
    HWND edit = Make(u"Edit", ES_AUTOHSCROLL, 7);
    MessageLog log;
    log.Watch(parent);
    // Typing gives the edit the focus first, once, and then each character brings its own
    // EN_UPDATE and EN_CHANGE: 1 + 2 * 2 = 5 lines for "ab".
    EXPECT_EQ(VmxUserType(edit, u"ab"), u"");
    EXPECT_EQ(log.Take(), (Lines{"COMMAND 7 EN_SETFOCUS", "COMMAND 7 EN_UPDATE", "COMMAND 7 EN_CHANGE",
                                 "COMMAND 7 EN_UPDATE", "COMMAND 7 EN_CHANGE"}));
    EXPECT_EQ(VmxWindowText(edit), u"ab");
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(ControlsTest, SetTextReportsAChangeExceptInAMultiLineEdit)
{
    struct Case {
        DWORD style;
        Lines expected;
    } cases[] = {
        {ES_AUTOHSCROLL, {"COMMAND 8 EN_UPDATE", "COMMAND 8 EN_CHANGE"}},
        {ES_MULTILINE | ES_WANTRETURN, {}},
    };
    // Both rounds use id 8, so the edit is destroyed before the next one is made. The log starts
    // after the edit exists, which keeps messages from its creation out of the comparison.
    for (const Case& c : cases) {
        HWND edit = Make(u"Edit", c.style, 8);
        MessageLog log;
        log.Watch(parent);
        SetWindowTextW(edit, u"hello");
        EXPECT_EQ(log.Take(), c.expected) << c.style;
        EXPECT_EQ(VmxWindowText(edit), u"hello");
        DestroyWindow(edit);
    }
}

TEST_F(ControlsTest, ReplacingAndDeletingTextAsAPersonDoes)
{
    HWND edit = Make(u"Edit", ES_AUTOHSCROLL, 9);
    SetWindowTextW(edit, u"old text");
    MessageLog log;
    log.Watch(parent);
    // The 7 lines counted below are one EN_SETFOCUS and an update and change pair for each of the
    // three letters. Removing "old text" has no pair of its own.
    EXPECT_EQ(VmxUserReplaceText(edit, u"new"), u"");
    EXPECT_EQ(VmxWindowText(edit), u"new");
    // The first typed character replaces the selected text: one change per character.
    EXPECT_EQ(log.Take().size(), 1u + 3u * 2u);
    EXPECT_EQ(VmxUserKey(edit, VK_BACK), u"");
    EXPECT_EQ(VmxWindowText(edit), u"ne");
    EXPECT_EQ(VmxUserReplaceText(edit, u""), u"");
    EXPECT_EQ(VmxWindowText(edit), u"");
    // There are two pairs here: one for the Backspace that turns "new" into "ne", and one for
    // deleting both remaining characters in a single step.
    EXPECT_EQ(log.Take(),
              (Lines{"COMMAND 9 EN_UPDATE", "COMMAND 9 EN_CHANGE", "COMMAND 9 EN_UPDATE", "COMMAND 9 EN_CHANGE"}));
    // Deleting from an empty box changes nothing and reports nothing.
    EXPECT_EQ(VmxUserReplaceText(edit, u""), u"");
    EXPECT_EQ(log.Take(), Lines{});
}

TEST_F(ControlsTest, PasswordBoxShowsOneMaskPerCharacterAndKeepsTheText)
{
    HWND edit = Make(u"Edit", ES_PASSWORD | ES_AUTOHSCROLL, 10);
    VmxUserType(edit, u"s3cr t");
    // The space is masked like any other character, so six characters show six asterisks. The mask
    // affects what is shown, while the window text stays as typed.
    EXPECT_EQ(VmxEditShownText(edit), u"******");
    EXPECT_EQ(VmxWindowText(edit), u"s3cr t");
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), u'*');
    HWND plain = Make(u"Edit", ES_AUTOHSCROLL, 11);
    VmxUserType(plain, u"s3cr t");
    EXPECT_EQ(VmxEditShownText(plain), u"s3cr t");
}

TEST_F(ControlsTest, LimitStopsTypingWithoutAChange)
{
    HWND edit = Make(u"Edit", ES_AUTOHSCROLL, 12);
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    MessageLog log;
    log.Watch(parent);
    EXPECT_EQ(VmxUserType(edit, u"abcd"), u"the box takes 3 characters at most: the rest was not typed");
    EXPECT_EQ(VmxWindowText(edit), u"abc");
    Lines lines = log.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "COMMAND 12 EN_CHANGE"), 3);
    EXPECT_EQ(lines.back(), "COMMAND 12 EN_MAXTEXT") << "the fourth character is refused and reported";
}

// A new edit box takes 32767 typed characters, single- or multi-line. What the program puts in
// with WM_SETTEXT is not cut, and the person can still delete from it; EM_LIMITTEXT 0 lifts the
// limit.
TEST_F(ControlsTest, EditBoxesTakeTheDefaultLimitFromThePerson)
{
    for (DWORD style : {DWORD(ES_AUTOHSCROLL), DWORD(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN)}) {
        SCOPED_TRACE(style);
        HWND edit = Make(u"Edit", style, 28);
        std::u16string almost(32766, u'x');
        SetWindowTextW(edit, almost.c_str());
        MessageLog log;
        log.Watch(parent);
        const CString full = u"the box takes 32767 characters at most: the rest was not typed";
        EXPECT_EQ(VmxUserType(edit, u"ab"), full);
        EXPECT_EQ(VmxWindowText(edit).GetLength(), 32767);
        EXPECT_EQ(VmxWindowText(edit).Right(2), u"xa");
        EXPECT_EQ(log.Take(), (Lines{"COMMAND 28 EN_SETFOCUS", "COMMAND 28 EN_UPDATE", "COMMAND 28 EN_CHANGE",
                                     "COMMAND 28 EN_MAXTEXT"}));

        std::u16string longer(40000, u'y');
        SetWindowTextW(edit, longer.c_str());
        EXPECT_EQ(VmxWindowText(edit).GetLength(), 40000);
        log.Take();
        EXPECT_EQ(VmxUserReplaceText(edit, std::u16string(32768, u'z').c_str()), full);
        EXPECT_EQ(VmxWindowText(edit), CString(std::u16string(32767, u'z')))
            << "typed over the whole text, up to the limit";
        SetWindowTextW(edit, longer.c_str());
        log.Take();
        EXPECT_EQ(VmxUserType(edit, u"z"), full);
        EXPECT_EQ(VmxWindowText(edit).GetLength(), 40000);
        EXPECT_EQ(log.Take(), (Lines{"COMMAND 28 EN_MAXTEXT"}));
        VmxUserKey(edit, VK_BACK);
        EXPECT_EQ(VmxWindowText(edit).GetLength(), 39999);

        SendMessageW(edit, EM_LIMITTEXT, 0, 0);
        EXPECT_EQ(VmxUserType(edit, u"zz"), u"");
        EXPECT_EQ(VmxWindowText(edit).GetLength(), 40001);
        EXPECT_EQ(VmxWindowText(edit).Right(2), u"zz");
        DestroyWindow(edit);
    }
}

TEST_F(ControlsTest, EnterStartsANewLineOnlyInAMultiLineEditThatWantsIt)
{
    HWND edit = Make(u"Edit", ES_MULTILINE | ES_WANTRETURN, 13);
    VmxUserType(edit, u"one");
    VmxUserKey(edit, VK_RETURN);
    VmxUserType(edit, u"two");
    // Enter goes into the text as the pair \r\n, not as a single character.
    EXPECT_EQ(VmxWindowText(edit), u"one\r\ntwo");
}

TEST_F(ControlsTest, CheckBoxIsCheckedBeforeItsParentHearsTheClick)
{
    HWND box = Make(u"Button", BS_AUTOCHECKBOX, 14);
    std::vector<int> seen;
    // The hook asks for the check state at the moment the parent's WM_COMMAND passes, which a look
    // after the click could not show. HIWORD of wParam is the notification code. The BM_GETCHECK
    // sent from inside does not match the condition, so it cannot add an entry.
    VmxMessageHook old = VmxSetMessageHook([&](HWND h, UINT m, WPARAM w, LPARAM) {
        if (h == parent && m == WM_COMMAND && HIWORD(w) == BN_CLICKED)
            seen.push_back(int(SendMessageW(box, BM_GETCHECK, 0, 0)));
    });
    VmxUserClick(box);
    VmxUserClick(box);
    // The lambda refers to locals of this test, so the earlier hook has to be back in place before
    // they go out of scope.
    VmxSetMessageHook(old);
    EXPECT_EQ(seen, (std::vector<int>{BST_CHECKED, BST_UNCHECKED}));
    // Setting the check by message reports nothing; check/uncheck click only when needed.
    MessageLog log;
    log.Watch(parent);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    // The box is already checked by the message above, so asking for checked makes no click.
    // Asking for unchecked then takes exactly one.
    EXPECT_EQ(VmxUserSetCheck(box, true), u"");
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_EQ(VmxUserSetCheck(box, false), u"");
    EXPECT_EQ(log.Take(), (Lines{"COMMAND 14 BN_CLICKED"}));
}

TEST_F(ControlsTest, SortedListKeepsItemsInOrderWithoutRegardToCase)
{
    HWND combo = Make(u"ComboBox", CBS_DROPDOWNLIST | CBS_SORT, 15);
    // The index is where the sorted list must put the text. An equal text goes behind those
    // already there: after Alpha, beta, gamma, the entry "alpha" lands at 1, and then "BETA" lands
    // at 3, behind "beta" and before "gamma".
    struct Add {
        const char16_t* text;
        int index;
    } adds[] = {{u"beta", 0}, {u"Alpha", 0}, {u"gamma", 2}, {u"alpha", 1}, {u"BETA", 3}};
    for (const Add& a : adds)
        EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.text)), a.index)
            << CString(a.text).ToUtf8();
    std::vector<CString> expected = {u"Alpha", u"alpha", u"beta", u"BETA", u"gamma"};
    EXPECT_EQ(VmxComboItems(combo), expected);
    // The same texts without CBS_SORT stay in the order in which they were added.
    HWND unsorted = Make(u"ComboBox", CBS_DROPDOWNLIST, 16);
    for (const Add& a : adds)
        SendMessageW(unsorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.text));
    EXPECT_EQ(VmxComboItems(unsorted), (std::vector<CString>{u"beta", u"Alpha", u"gamma", u"alpha", u"BETA"}));
}

TEST_F(ControlsTest, SearchFindsPrefixesAndExactTextsAfterTheStartItemRoundTheEnd)
{
    HWND combo = Make(u"ComboBox", CBS_DROPDOWNLIST, 17);
    for (const char16_t* item : {u"Apple", u"apricot", u"Banana", u"apple"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // The search begins at the item following "after", so -1 begins at item 0. With "after" 1 and
    // "AP" it passes Banana and finds "apple" at 3; with "after" 3 it wraps round and finds
    // "Apple" at 0. Case is ignored in both kinds of search, but an exact search for "app" finds
    // nothing.
    struct Case {
        UINT message;
        int after;
        const char16_t* text;
        int found;
    } cases[] = {
        {CB_FINDSTRING, -1, u"ap", 0},
        {CB_FINDSTRING, 0, u"ap", 1},
        {CB_FINDSTRING, 1, u"AP", 3},
        {CB_FINDSTRING, 3, u"ap", 0},
        {CB_FINDSTRING, -1, u"x", CB_ERR},
        {CB_FINDSTRING, -1, u"b", 2},
        {CB_FINDSTRINGEXACT, -1, u"APPLE", 0},
        {CB_FINDSTRINGEXACT, 0, u"apple", 3},
        {CB_FINDSTRINGEXACT, -1, u"app", CB_ERR},
        {CB_FINDSTRINGEXACT, 3, u"Apple", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageW(combo, c.message, WPARAM(c.after), reinterpret_cast<LPARAM>(c.text)), c.found)
            << (c.message == CB_FINDSTRING ? "prefix " : "exact ") << c.after << " " << CString(c.text).ToUtf8();
}

// A click on an entry of the dropped list ends with CBN_SELCHANGE even when that entry was
// selected already; the arrow keys report only a move. Setting the selection reports nothing.
TEST_F(ControlsTest, ListReportsASelectionChangeOnlyWhenAPersonChooses)
{
    HWND combo = Make(u"ComboBox", CBS_DROPDOWNLIST, 18);
    for (const char16_t* item : {u"zero", u"one", u"two"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    MessageLog log;
    log.Watch(parent);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SendMessageW(combo, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(u"tw"));
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);

    EXPECT_EQ(VmxUserChoose(combo, 0), u"");
    EXPECT_EQ(log.Take(), (Lines{"COMMAND 18 CBN_SETFOCUS", "COMMAND 18 CBN_DROPDOWN", "COMMAND 18 CBN_SELENDOK",
                                 "COMMAND 18 CBN_CLOSEUP", "COMMAND 18 CBN_SELCHANGE"}));
    // Choosing the entry that is selected already is a choice all the same.
    EXPECT_EQ(VmxUserChoose(combo, 0), u"");
    EXPECT_EQ(log.Take(), (Lines{"COMMAND 18 CBN_DROPDOWN", "COMMAND 18 CBN_SELENDOK", "COMMAND 18 CBN_CLOSEUP",
                                 "COMMAND 18 CBN_SELCHANGE"}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    // Arrow keys move the selection of a closed list; nothing moves past the ends.
    VmxUserKey(combo, VK_DOWN);
    VmxUserKey(combo, VK_UP);
    VmxUserKey(combo, VK_UP);
    EXPECT_EQ(log.Take(), (Lines{"COMMAND 18 CBN_SELCHANGE", "COMMAND 18 CBN_SELCHANGE"}));
    EXPECT_EQ(VmxWindowText(combo), u"zero");
    EXPECT_EQ(VmxUserChoose(combo, 3), u"no such entry");
}

// The parent of an owner-drawn list: records each WM_DRAWITEM and fills the item's rectangle
// red for item 1, else blue.
std::vector<DRAWITEMSTRUCT> g_drawn;

// The colour tells a test which item was drawn where. An itemID of -1, the field with nothing
// selected, is not 1 and so comes out blue.
LRESULT DrawingParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // The structure is copied because the sender's pointer is good only during the message.
        // The copied hDC must not be drawn on later.
        g_drawn.push_back(*item);
        HBRUSH brush = CreateSolidBrush(item->itemID == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Both owner-drawn styles must behave alike, and the plain list must not ask the parent at all.
// Each style is checked in three states: closed without the focus, closed with it, and dropped
// down. The test has its own parent because the fixture's does no drawing.
TEST(OwnerDrawnListTest, TheParentDrawsTheSelectionFieldOfAnOwnerDrawnList)
{
    VmxRegisterClass(u"TestDrawingParent", DrawingParentProc);
    HWND parent =
        CreateWindowExW(0, u"TestDrawingParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, 0, nullptr);
    ASSERT_TRUE(parent);
    struct Case {
        DWORD style;
        bool ownerDrawn;
    } cases[] = {{CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, true},
                 {CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, true},
                 {CBS_DROPDOWNLIST, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND combo = CreateWindowExW(0, u"ComboBox", u"", c.style | WS_CHILD | WS_VISIBLE, 10, 10, 120, 100, parent,
                                     UINT(31), nullptr);
        ASSERT_TRUE(combo);
        for (const char16_t* item : {u"zero", u"one"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        RECT box{};
        GetClientRect(combo, &box);
        // With -1 nothing is selected, yet the parent is still asked to draw the field. The loop
        // must end on 1: the focus and dropped-list checks below rely on item 1 being selected.
        for (int selection : {-1, 1}) {
            SendMessageW(combo, CB_SETCURSEL, WPARAM(selection), 0);
            // Clearing just before rendering means that the count below covers this one picture
            // and no earlier painting.
            g_drawn.clear();
            VmxPicture picture = VmxRenderWindow(combo);
            // For a box 120 wide this is x = 40, inside the field and well clear of the drop
            // arrow.
            std::uint32_t middle = picture.At(box.right / 3, box.bottom / 2);
            if (!c.ownerDrawn) {
                EXPECT_TRUE(g_drawn.empty());
                continue;
            }
            ASSERT_EQ(g_drawn.size(), 1u);
            const DRAWITEMSTRUCT& item = g_drawn[0];
            EXPECT_EQ(item.CtlType, UINT(ODT_COMBOBOX));
            EXPECT_EQ(item.CtlID, 31u);
            EXPECT_EQ(int(item.itemID), selection);
            // ODS_COMBOBOXEDIT marks the selection field. The items of the dropped list are drawn
            // without it, so a parent can tell the two apart.
            EXPECT_EQ(item.itemState, UINT(ODS_COMBOBOXEDIT)) << "no focus, enabled";
            EXPECT_EQ(item.hwndItem, combo);
            // The field lies inside the frame and left of the drop arrow.
            EXPECT_GT(item.rcItem.left, box.left);
            EXPECT_GT(item.rcItem.top, box.top);
            EXPECT_LT(item.rcItem.bottom, box.bottom);
            EXPECT_LT(item.rcItem.right, box.right - 12);
            EXPECT_EQ(middle, selection == 1 ? 0xFF0000u : 0x0000FFu) << "what the parent drew shows";
        }
        // With the focus the field is drawn as selected and focused as well, so all three state
        // bits must be set.
        SetFocus(combo);
        g_drawn.clear();
        VmxRenderWindow(combo);
        if (c.ownerDrawn) {
            ASSERT_EQ(g_drawn.size(), 1u);
            EXPECT_EQ(g_drawn[0].itemState, UINT(ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS));
        }
        // The dropped list has the parent draw each item, the selected one as selected.
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        HWND list = VmxComboDroppedList(combo);
        ASSERT_NE(list, nullptr);
        g_drawn.clear();
        // The dropped list is a window of its own and is rendered separately, but its WM_DRAWITEM
        // still names the combo box as hwndItem.
        VmxPicture dropped = VmxRenderWindow(list);
        if (c.ownerDrawn) {
            ASSERT_EQ(g_drawn.size(), 2u);
            for (UINT i = 0; i < 2; ++i) {
                EXPECT_EQ(g_drawn[i].itemID, i);
                EXPECT_EQ(g_drawn[i].itemState, i == 1 ? UINT(ODS_SELECTED) : 0u);
                EXPECT_EQ(g_drawn[i].hwndItem, combo);
                // Items of 16 pixels inside the list's one-pixel frame.
                RECT expected{1, 1 + 16 * int(i), 119, 17 + 16 * int(i)};
                // For item 1 the expected rectangle runs from 17 to 33, so the colour is sampled
                // at y = 25. For item 0 it runs from 1 to 17 and the sample is at y = 9.
                EXPECT_EQ(g_drawn[i].rcItem.top, expected.top);
                EXPECT_EQ(g_drawn[i].rcItem.bottom, expected.bottom);
                EXPECT_EQ(g_drawn[i].rcItem.left, expected.left);
                EXPECT_EQ(g_drawn[i].rcItem.right, expected.right);
                EXPECT_EQ(dropped.At(20, (expected.top + expected.bottom) / 2), i == 1 ? 0xFF0000u : 0x0000FFu);
            }
        } else {
            EXPECT_TRUE(g_drawn.empty());
        }
        // This also closes the list that is still dropped, and frees id 31 for the next style.
        DestroyWindow(combo);
    }
    DestroyWindow(parent);
}

// An owner-drawn list of items of varying heights, 120 wide, in a parent that draws its items.
HWND OwnerDrawnList(HWND& parent, UINT id)
{
    VmxRegisterClass(u"TestDrawingParent", DrawingParentProc);
    parent = CreateWindowExW(0, u"TestDrawingParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, 0, nullptr);
    return CreateWindowExW(0, u"ComboBox", u"",
                           CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_CHILD | WS_VISIBLE, 10, 10,
                           120, 100, parent, id, nullptr);
}

TEST(OwnerDrawnListTest, TheSelectionFieldsHeightSizesTheClosedBox)
{
    HWND parent = nullptr;
    HWND combo = OwnerDrawnList(parent, 32);
    ASSERT_TRUE(combo);
    RECT box{};
    GetClientRect(combo, &box);
    EXPECT_EQ(box.bottom, 22) << "a field of 18 and its frame";
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), 30), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), 30);
    GetClientRect(combo, &box);
    EXPECT_EQ(box.bottom, 34);
    g_drawn.clear();
    VmxRenderWindow(combo);
    ASSERT_EQ(g_drawn.size(), 1u);
    EXPECT_EQ(g_drawn[0].rcItem.bottom - g_drawn[0].rcItem.top, 30) << "the parent draws a field that high";
    DestroyWindow(parent);
}

// A refill between WM_SETREDRAW FALSE and TRUE: every item is measured as it comes, but the box is
// not repainted (its picture stays the old one and its parent is asked to draw nothing) until
// redrawing is on again.
TEST(OwnerDrawnListTest, NothingIsRedrawnWhileRedrawingIsOff)
{
    HWND parent = nullptr;
    HWND combo = OwnerDrawnList(parent, 33);
    ASSERT_TRUE(combo);
    for (const char16_t* item : {u"zero", u"one"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    RECT box{};
    GetClientRect(combo, &box);
    auto middle = [&] { return VmxRenderWindow(combo).At(box.right / 3, box.bottom / 2); };
    g_drawn.clear();
    EXPECT_EQ(middle(), 0x0000FFu) << "item 0 drawn blue";

    int measured = 0;
    VmxMessageHook old = VmxSetMessageHook([&](HWND h, UINT m, WPARAM, LPARAM) {
        if (h == parent && m == WM_MEASUREITEM)
            ++measured;
    });
    SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const char16_t* item : {u"a", u"b", u"c"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    VmxSetMessageHook(old);
    EXPECT_EQ(measured, 3);
    g_drawn.clear();
    EXPECT_EQ(middle(), 0x0000FFu) << "the box still shows what it showed";
    EXPECT_TRUE(g_drawn.empty());
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);

    SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(middle(), 0xFF0000u) << "item 1 drawn red";
    ASSERT_EQ(g_drawn.size(), 1u);
    EXPECT_EQ(g_drawn[0].itemID, 1u);
    DestroyWindow(parent);
}

TEST_F(ControlsTest, TheDroppedListShowsUnderTheBoxScrolledToTheSelectionAndTakesAClick)
{
    // A template height of 100: the closed box is 22 high, so the list has 78 pixels, room for
    // four whole items of 16; the list is as high as those and its frame. The parent is away
    // from the screen's corner, so screen and client positions differ.
    MoveWindow(parent, 50, 40, 400, 300, FALSE);
    HWND combo = Make(u"ComboBox", CBS_DROPDOWNLIST, 19, 120, 100);
    for (int i = 0; i < 20; ++i) {
        CString item = CString::FromUtf8("item " + std::to_string(i));
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
    }
    SendMessageW(combo, CB_SETCURSEL, 12, 0);
    MessageLog log;
    log.Watch(parent);
    // A click on the closed box takes the focus and drops the list. Nothing is chosen yet, so no
    // selection line follows.
    EXPECT_EQ(VmxUserClick(combo), u"");
    HWND list = VmxComboDroppedList(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(log.Take(), (Lines{"COMMAND 19 CBN_SETFOCUS", "COMMAND 19 CBN_DROPDOWN"}));
    RECT box{}, drop{};
    GetWindowRect(combo, &box);
    GetWindowRect(list, &drop);
    EXPECT_EQ(drop.left, box.left);
    EXPECT_EQ(drop.right, box.right);
    EXPECT_EQ(drop.top, box.bottom);
    // Four items of 16 and the two frame lines make 66. A fifth item would need 82, more than the
    // 78 available.
    EXPECT_EQ(drop.bottom - drop.top, 4 * 16 + 2);
    // With four items showing and 9 at the top, the visible ones are 9, 10, 11 and 12.
    EXPECT_EQ(VmxComboListTop(list), 9) << "item 12 is the last whole one shown";

    // The parent's picture shows the list over it, item 12 highlighted.
    VmxPicture picture = VmxRenderWindow(parent);
    RECT item{};
    ASSERT_TRUE(VmxComboListItemRect(list, 12, &item));
    // The point is one pixel below the item's upper edge, and the samples are taken 30 pixels
    // right of the middle, to meet the background and not the text. It starts in the list's client
    // coordinates and has to go through the screen's to reach the parent's, which the picture
    // uses.
    POINT at{(item.left + item.right) / 2, item.top + 1};
    ClientToScreen(list, &at);
    ScreenToClient(parent, &at);
    COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    // A COLORREF keeps red in its lowest byte, while the picture holds 0xRRGGBB, so the channels
    // are put together in the other order.
    EXPECT_EQ(picture.At(at.x + 30, at.y), (std::uint32_t(GetRValue(h)) << 16 | GetGValue(h) << 8 | GetBValue(h)));
    // The point lies 16 pixels higher, which is one row up, in item 11.
    POINT below{at.x, at.y - 16};
    EXPECT_EQ(picture.At(below.x + 30, below.y), 0xFFFFFFu) << "item 11 is not highlighted";
    // The list shows once, where it lies on the screen.
    POINT listAt{drop.left, drop.top};
    ScreenToClient(parent, &listAt);
    // This counts the pixels outside the list's rectangle that have the highlight's colour. The
    // parent stands at 50, 40, so a second copy drawn with screen and client positions confused
    // would be displaced and its highlight would show up here.
    int elsewhere = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            bool inList = x >= listAt.x && x < listAt.x + (drop.right - drop.left) && y >= listAt.y &&
                          y < listAt.y + (drop.bottom - drop.top);
            elsewhere += !inList && picture.At(x, y) == picture.At(at.x + 30, at.y);
        }
    EXPECT_EQ(elsewhere, 0);

    // The list is still down, so the log has no CBN_DROPDOWN this time. Item 2 is out of view
    // above item 9 and must be scrolled to before it can be clicked.
    EXPECT_EQ(VmxUserChoose(combo, 2), u"") << "scrolled up to item 2 and clicked";
    EXPECT_EQ(log.Take(), (Lines{"COMMAND 19 CBN_SELENDOK", "COMMAND 19 CBN_CLOSEUP", "COMMAND 19 CBN_SELCHANGE"}));
    EXPECT_FALSE(IsWindow(list)) << "the list closed";
    EXPECT_EQ(VmxComboDroppedList(combo), nullptr);
    EXPECT_EQ(VmxWindowText(combo), u"item 2");

    // Losing the focus closes a dropped list, and so does destroying the box.
    EXPECT_EQ(VmxUserClick(combo), u"");
    list = VmxComboDroppedList(combo);
    ASSERT_NE(list, nullptr);
    // The focus goes to the parent, not to another control, and that is enough to close the list.
    SetFocus(parent);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(VmxUserClick(combo), u"");
    list = VmxComboDroppedList(combo);
    // The list is not left behind as a stray window when the box it belongs to goes away while it
    // is open.
    DestroyWindow(combo);
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(ControlsTest, AListWithoutRoomBelowTheBoxDropsAbove)
{
    int screen = GetSystemMetrics(SM_CYSCREEN);
    // The parent is the bottom 60 pixels of the screen. The box starts 10 down and is 22 high,
    // which leaves 28 below it, too little for the list's 50.
    MoveWindow(parent, 0, screen - 60, 400, 60, FALSE);
    HWND combo = Make(u"ComboBox", CBS_DROPDOWNLIST, 20, 120, 100);
    for (const char16_t* item : {u"a", u"b", u"c"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(VmxUserClick(combo), u"");
    HWND list = VmxComboDroppedList(combo);
    ASSERT_NE(list, nullptr);
    RECT box{}, drop{};
    GetWindowRect(combo, &box);
    GetWindowRect(list, &drop);
    EXPECT_EQ(drop.bottom, box.top);
    EXPECT_EQ(drop.bottom - drop.top, 3 * 16 + 2) << "three items need less than the room";
    EXPECT_EQ(VmxUserChoose(combo, 2), u"");
    EXPECT_EQ(VmxWindowText(combo), u"c");
}

TEST_F(ControlsTest, UpDownStepsTheBuddyWithinItsRange)
{
    // UDS_AUTOBUDDY takes the window that comes before the up-down in the stacking order, so the
    // edit has to be made first.
    HWND buddy = Make(u"Edit", ES_AUTOHSCROLL, 19, 80, 20);
    HWND spin = Make(u"msctls_updown32", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 20, 16, 20);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), buddy);
    // The arrows sit inside the buddy's right edge.
    RECT b, s;
    VmxGetChildRect(buddy, &b);
    VmxGetChildRect(spin, &s);
    // The edit first ended at 10 + 80 = 90. The arrows now end there, and the edit has been
    // narrowed to stop where they begin.
    EXPECT_EQ(b.right, s.left);
    EXPECT_EQ(s.right, 10 + 80);
    int lower = 0, upper = 0;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, 100); // the control's own default range runs backwards
    EXPECT_EQ(upper, 0);

    SendMessageW(spin, UDM_SETRANGE32, 0, 10);
    // Setting the position also writes it into the buddy. The log is started after this, so the
    // edit's notifications for the "8" are not in it.
    SendMessageW(spin, UDM_SETPOS32, 0, 8);
    EXPECT_EQ(VmxWindowText(buddy), u"8");
    MessageLog log;
    log.Watch(parent);
    // Three steps up from 8 give 9, 10 and 10. In each step the parent is asked first, with the
    // old position and the change, then the buddy's text changes, then the scroll messages follow.
    // The third step is held at the upper limit: the question and the scroll messages still come,
    // but the text stays the same and the edit reports nothing.
    VmxUserSpin(spin, true, 3);
    EXPECT_EQ(VmxWindowText(buddy), u"10");
    EXPECT_EQ(log.Take(), (Lines{"NOTIFY 20 UDN_DELTAPOS 8 1", "COMMAND 19 EN_UPDATE", "COMMAND 19 EN_CHANGE",
                                 "VSCROLL SB_THUMBPOSITION 9", "VSCROLL SB_ENDSCROLL 9", "NOTIFY 20 UDN_DELTAPOS 9 1",
                                 "COMMAND 19 EN_UPDATE", "COMMAND 19 EN_CHANGE", "VSCROLL SB_THUMBPOSITION 10",
                                 "VSCROLL SB_ENDSCROLL 10", "NOTIFY 20 UDN_DELTAPOS 10 1",
                                 "VSCROLL SB_THUMBPOSITION 10", "VSCROLL SB_ENDSCROLL 10"}));
    // A number typed into the buddy is where the next step starts; the arrow keys step too.
    VmxUserReplaceText(buddy, u"4");
    // The key goes to the edit, which has the focus, and UDS_ARROWKEYS lets the up-down act on it.
    // The step starts from the typed 4, not from the 10 reached before, and so ends at 3.
    VmxUserKey(buddy, VK_DOWN);
    EXPECT_EQ(VmxWindowText(buddy), u"3");
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 3);
    // A parent that refuses the change keeps the position.
    g_notifyAnswer = 1;
    // Both steps down are refused, so the text stays at 3 instead of reaching 1.
    VmxUserSpin(spin, false, 2);
    EXPECT_EQ(VmxWindowText(buddy), u"3");
}

TEST_F(ControlsTest, UpDownWritesThousandsSeparatorsUnlessTold)
{
    struct Case {
        DWORD style;
        int pos;
        const char16_t* text;
    } cases[] = {
        {UDS_SETBUDDYINT, 1234, u"1,234"},
        {UDS_SETBUDDYINT, -1234567, u"-1,234,567"},
        {UDS_SETBUDDYINT, 999, u"999"},
        {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 1234, u"1234"},
    };
    for (const Case& c : cases) {
        HWND buddy = Make(u"Edit", ES_AUTOHSCROLL, 21);
        HWND spin = Make(u"msctls_updown32", c.style | UDS_AUTOBUDDY, 22);
        // The range has to be wide enough for -1234567, since a position outside it would be held
        // at the limit.
        SendMessageW(spin, UDM_SETRANGE32, WPARAM(-2000000), 2000000);
        SendMessageW(spin, UDM_SETPOS32, 0, c.pos);
        EXPECT_EQ(VmxWindowText(buddy), c.text) << c.pos;
        // The position comes back as a plain number even when the buddy shows it with separators.
        EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), c.pos);
        // Both windows go before the next round, so the new up-down pairs with the new edit and
        // ids 21 and 22 are free again.
        DestroyWindow(spin);
        DestroyWindow(buddy);
    }
}

TEST_F(ControlsTest, TabAsksItsParentBeforeItChanges)
{
    HWND tab = Make(u"SysTabControl32", 0, 23);
    for (const char16_t* text : {u"One", u"Two"}) {
        TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(text), 0, -1, 0};
        // Index 9 is beyond the end, so each tab is appended: "One" becomes 0 and "Two" becomes 1.
        SendMessageW(tab, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
    }
    MessageLog log;
    log.Watch(parent);
    // The nonzero answer to TCN_SELCHANGING keeps tab 0 current, and TCN_SELCHANGE is then not
    // sent. With the answer back at 0 below, the same click gives both lines.
    g_notifyAnswer = 1;
    VmxUserClickTab(tab, 1);
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(log.Take(), (Lines{"NOTIFY 23 TCN_SELCHANGING"}));
    g_notifyAnswer = 0;
    VmxUserClickTab(tab, 1);
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(log.Take(), (Lines{"NOTIFY 23 TCN_SELCHANGING", "NOTIFY 23 TCN_SELCHANGE"}));
}

TEST_F(ControlsTest, HiddenOrDisabledControlsRefuseAPerson)
{
    HWND button = Make(u"Button", BS_AUTOCHECKBOX, 24);
    HWND edit = Make(u"Edit", ES_AUTOHSCROLL, 25);
    MessageLog log;
    log.Watch(parent);
    // The button is watched too, so the empty log below shows that the refused click did not even
    // reach the control.
    log.Watch(button, "button");
    ShowWindow(button, SW_HIDE);
    EnableWindow(edit, FALSE);
    // Hiding and disabling may send messages of their own. Taking the log here discards them, so
    // the next comparison covers the person's attempts alone.
    log.Take();
    EXPECT_EQ(VmxUserClick(button), u"hidden");
    EXPECT_EQ(VmxUserType(edit, u"x"), u"disabled");
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(VmxWindowText(edit), u"");
    // A hidden parent hides its children; showing it again lets the person in.
    ShowWindow(button, SW_SHOW);
    ShowWindow(parent, SW_HIDE);
    // The button itself is shown again, but visibility depends on its parents as well.
    EXPECT_EQ(VmxUserClick(button), u"hidden");
    ShowWindow(parent, SW_SHOW);
    EXPECT_EQ(VmxUserClick(button), u"");
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ControlsTest, FocusMovesWithKillBeforeSet)
{
    HWND a = Make(u"Edit", ES_AUTOHSCROLL, 26);
    HWND b = Make(u"Edit", ES_AUTOHSCROLL, 27);
    SetFocus(a);
    // The log starts after the first edit has the focus, so it holds just the move from one to the
    // other. The labels tell the three windows apart: each edit gets its own message before the
    // parent hears of it, and the old edit is finished before the new one begins.
    MessageLog log;
    log.Watch(a, "a");
    log.Watch(b, "b");
    log.Watch(parent, "parent");
    SetFocus(b);
    EXPECT_EQ(log.Take(),
              (Lines{"a KILLFOCUS", "parent COMMAND 26 EN_KILLFOCUS", "b SETFOCUS", "parent COMMAND 27 EN_SETFOCUS"}));
    // Disabling the window with the focus takes the focus away.
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
}

} // namespace
