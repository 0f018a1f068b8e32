// The Style page inside the settings sheet: Cancel leaves the object's archive as it was, OK
// stores exactly the grid's edits.
#include "VellumoExtension.h"
#include "sheet/StyleExPage.h"

#include "ArchiveBytes.h"
#include "grid/GridUserInput.h"
#include "ui/ModalDriver.h"
#include "ui/UserInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A person who takes the given actions on the sheet, one per turn.
class Person : public VmxModalDriver {
public:
    // Installs itself as the modal driver and remembers the previous one, which the destructor
    // puts back. It must exist before Properties opens the sheet, and it has to outlive that call.
    explicit Person(std::vector<std::function<void(HWND)>> actions) : m_actions(std::move(actions))
    {
        m_previous = VmxSetModalDriver(this);
    }
    ~Person() override { VmxSetModalDriver(m_previous); }
    // Runs one action per call and returns false once the list is used up. The index moves on
    // before the action's body runs, so a nested call would take the following action.
    bool Act(HWND sheet) override
    {
        if (m_next >= m_actions.size())
            return false;
        m_actions[m_next++](sheet);
        return true;
    }

private:
    std::vector<std::function<void(HWND)>> m_actions;
    size_t m_next = 0;
    VmxModalDriver* m_previous;
};

// Gives null when the object attached to the window is not a property sheet.
CPropertySheet* SheetOf(HWND sheet)
{
    return dynamic_cast<CPropertySheet*>(VmxAttachedObject(sheet));
}

// Page 1 of the tab control must turn out to be the Style page. The cast is checked here because
// the later actions use StylePage without a check of their own.
void OpenStylePage(HWND sheet)
{
    HWND tab = SheetOf(sheet)->GetTabControl();
    EXPECT_EQ(VmxUserClickTab(tab, 1), u"");
    ASSERT_NE(dynamic_cast<CStyleExPage*>(SheetOf(sheet)->GetActivePage()), nullptr);
}

// Needs the Style page to be the active one, so OpenStylePage has to run first. The page is looked
// up anew on each call.
CStyleExPage& StylePage(HWND sheet)
{
    return *dynamic_cast<CStyleExPage*>(SheetOf(sheet)->GetActivePage());
}

// The input helpers answer with an empty text when the action worked, so a failure prints the text
// they gave.
void Expect(const CString& done)
{
    EXPECT_EQ(done, u"");
}

// Covers typed colours, a size picked from the list, a check box and a typed font name. The OK
// test lists the members these edits must reach, so both have to change together.
void Edit(HWND sheet)
{
    CPropertyGridCtrl& grid = StylePage(sheet).m_wndPropertyGrid;
    Expect(VmxGridUserSet(grid, *VmxGridFindValue(grid, u"General/Background Color"), u"10, 20, 30"));
    Expect(VmxGridUserSet(grid, *VmxGridFindValue(grid, u"Button/Text Color"), u"40, 50, 60"));
    Expect(VmxGridUserPick(grid, *VmxGridFindValue(grid, u"Review/Font Size"), u"28"));
    Expect(VmxGridUserCheck(grid, *VmxGridFindValue(grid, u"General/Full Width"), true));
    Expect(VmxGridUserSet(grid, *VmxGridFindValue(grid, u"General/Font Family"), u"Typed Face"));
}

// Comparing bytes covers whatever Serialize writes, not just the edited members.
Bytes ArchiveOf(CVellumoExtension& object)
{
    return StoreToBytes([&](CArchive& ar) { object.Serialize(ar); });
}

void Click(HWND sheet, int id)
{
    Expect(VmxUserClick(GetDlgItem(sheet, id)));
}

TEST(StyleRoundTripTest, CancelAfterEditingLeavesTheArchiveByteForByte)
{
    CVellumoExtension object;
    // Starts with Full Width unchecked, so that checking it in Edit is a real change.
    object.m_nDisplayMode = 0;
    Bytes before = ArchiveOf(object);
    Person person({OpenStylePage, Edit, [](HWND s) { Click(s, IDCANCEL); }});
    object.Properties(nullptr);
    EXPECT_EQ(ArchiveOf(object), before);
}

TEST(StyleRoundTripTest, OkStoresExactlyTheGridsEdits)
{
    CVellumoExtension object;
    object.m_nDisplayMode = 0;
    CVellumoExtension expected;
    expected.m_nDisplayMode = 0;
    expected.m_crBackground = RGB(10, 20, 30);
    expected.m_styleButton.m_crText = RGB(40, 50, 60);
    expected.m_styleReview.m_nFontSize = 28;
    expected.m_nDisplayMode = 1;
    // Font Family stands under General in the grid but is stored in the form controls style.
    expected.m_styleFormControls.m_strFontName = u"Typed Face";

    Person person({OpenStylePage, Edit, [](HWND s) { Click(s, IDOK); }});
    object.Properties(nullptr);
    EXPECT_EQ(ArchiveOf(object), ArchiveOf(expected));
}

TEST(StyleRoundTripTest, SwitchingPagesKeepsTheStoreAndItsEdits)
{
    CVellumoExtension object;
    CExtPropertyStore* first = nullptr;
    Person person({OpenStylePage,
                   [&](HWND s) {
                       // Kept as a pointer to compare after the page switch.
                       first = StylePage(s).m_pPropertyStore;
                       CPropertyGridCtrl& grid = StylePage(s).m_wndPropertyGrid;
                       Expect(VmxGridUserSet(grid, *VmxGridFindValue(grid, u"General/Spacing"), u"77"));
                   },
                   [](HWND s) { EXPECT_EQ(VmxUserClickTab(SheetOf(s)->GetTabControl(), 0), u""); }, OpenStylePage,
                   [&](HWND s) {
                       // The same store object must come back, since a rebuilt one could lose
                       // edits that are not yet in the object.
                       EXPECT_EQ(StylePage(s).m_pPropertyStore, first);
                       CPropertyGridCtrl& grid = StylePage(s).m_wndPropertyGrid;
                       // The edit is still shown before OK is clicked; the last check then finds
                       // it in the object.
                       EXPECT_EQ(VmxGridFindValue(grid, u"General/Spacing")->CurrentCellGet()->TextGet(), u"77");
                   },
                   [](HWND s) { Click(s, IDOK); }});
    object.Properties(nullptr);
    EXPECT_EQ(object.m_nSpacing, 77);
}

} // namespace
