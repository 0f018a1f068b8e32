// CPropertyGridCtrl tells its parent about edits and resets: one message per value, then its
// parent values while the answers are 0, and a reset only after the cell holds the reset value.
#include "sheet/PropertyGridCtrl.h"

#include "grid/GridCellNumber.h"
#include "grid/GridUserInput.h"

#include "GridValues.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Records each WM_PROPERTY_CHANGED and answers it from a table the tests fill in. Other messages
// go on to CWnd.
class CParent : public CWnd {
public:
    std::vector<std::string> received; // "name=current text"
    std::map<std::string, LRESULT> answers;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PROPERTY_CHANGED)
            return CWnd::WindowProc(message, wParam, lParam);
        EXPECT_EQ(wParam, 0u);
        auto* value = reinterpret_cast<CExtPropertyValue*>(lParam);
        std::string name = value->NameGet().ToUtf8();
        // The text is read while the message is being handled, so an entry shows what the cell
        // held at that moment. That is how "Plain=1" can prove that a reset fills the cell before
        // it notifies.
        received.push_back(name + "=" + value->CurrentCellGet()->TextGet().ToUtf8());
        // A name without an entry answers 0, which lets the notification go on to the parent
        // value.
        return answers.count(name) ? answers[name] : 0;
    }
};

class GridNotifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, u"#32770", u"", WS_VISIBLE, RECT{0, 0, 400, 600}, nullptr, 0));
        ASSERT_TRUE(
            grid.CreateEx(0, VMX_PGRID_CTRL_CLASS, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 600}, &parent, 1001));
        auto* category = new CExtPropertyCategory(u"C");
        store.ItemInsert(category);
        // Plain and Outer sit directly in the category, while Inner and Innermost nest below
        // Outer, giving a chain of three values.
        plain = AddSpinValue(*category, u"Plain", 1);
        outer = AddSpinValue(*category, u"Outer", 10);
        inner = AddSpinValue(*outer, u"Inner", 20);
        innermost = AddSpinValue(*inner, u"Innermost", 30);
        grid.SetPropertyStore(&store);
    }
    void TearDown() override
    {
        // The store is declared after the grid and so is destroyed before it. Detaching it here
        // keeps the grid from holding a pointer to a dead store.
        grid.SetPropertyStore(nullptr);
        grid.DestroyWindow();
        parent.DestroyWindow();
    }

    CParent parent;
    CPropertyGridCtrl grid;
    CExtPropertyStore store;
    CExtPropertyValue *plain = nullptr, *outer = nullptr, *inner = nullptr, *innermost = nullptr;
};

TEST_F(GridNotifyTest, AValueDirectlyInACategoryGetsOneMessageWhateverTheAnswer)
{
    EXPECT_EQ(VmxGridUserSet(grid, *plain, u"150"), u"");
    EXPECT_EQ(parent.received, (std::vector<std::string>{"Plain=150"}));
    parent.received.clear();
    EXPECT_EQ(VmxGridUserReset(grid, *plain), u"");
    EXPECT_EQ(parent.received, (std::vector<std::string>{"Plain=1"})) << "sent after the cell holds the reset value";
}

TEST_F(GridNotifyTest, AnEditGoesUpThroughTheParentValuesUntilOneAnswersNonzero)
{
    EXPECT_EQ(VmxGridUserSet(grid, *innermost, u"31"), u"");
    EXPECT_EQ(parent.received, (std::vector<std::string>{"Innermost=31", "Inner=20", "Outer=10"}));
    parent.received.clear();
    // With a nonzero answer from Inner the chain ends there, so Outer is missing from the second
    // list.
    parent.answers["Inner"] = 1;
    EXPECT_EQ(VmxGridUserSet(grid, *innermost, u"32"), u"");
    EXPECT_EQ(parent.received, (std::vector<std::string>{"Innermost=32", "Inner=20"}));
}

TEST_F(GridNotifyTest, AResetNotifiesTheValueThenItsParentsAsAnEditWouldThenMovesUp)
{
    EXPECT_EQ(VmxGridUserSet(grid, *inner, u"21"), u"");
    parent.received.clear();
    EXPECT_EQ(VmxGridUserReset(grid, *inner), u"");
    // The value, then the parent chain of its parent (Outer), then the same from Outer itself.
    EXPECT_EQ(parent.received, (std::vector<std::string>{"Inner=20", "Outer=10", "Outer=10"}));
    parent.received.clear();
    parent.answers["Inner"] = 1;
    // Inner already holds 20, yet the reset notifies again. Its nonzero answer now stops both the
    // parent chain and the move up to Outer.
    EXPECT_EQ(VmxGridUserReset(grid, *inner), u"");
    EXPECT_EQ(parent.received, (std::vector<std::string>{"Inner=20"}));
}

} // namespace
