// The CAPTCHA page in the settings sheet: which groups each kind shows, the sample painted at the
// Preview frame with the width capped at 200 while the box keeps what was typed, the up-down
// limits, the random background and the colour button, and the round trip of its settings.
#include "SheetPerson.h"

#include "VellumoExtension.h"
#include "sheet/CaptchaPage.h"
#include "ui/DialogTemplate.h"
#include "ui/WindowPaint.h"

#include "core/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>

extern "C" CVellumoExtension* CreateExtensionObject();
extern "C" void DeleteExtensionObject(CVellumoExtension* object);

namespace {

using Steps = std::vector<Person::Step>;

CCaptchaPage* PageObject(HWND sheet)
{
    return dynamic_cast<CCaptchaPage*>(SheetOf(sheet)->GetActivePage());
}

class CaptchaPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        object = CreateExtensionObject();
        object->m_nCaptchaType = 2;
        object->m_nCaptchaWidth = 150;
        object->m_nCaptchaHeight = 40;
        object->m_crCaptchaBackground = RGB(0, 0, 255);
        object->m_bCaptchaRandomBackground = FALSE;
        object->m_bCaptchaShadow = FALSE;
        oldBox = VmxSetMessageBoxSink([](const VmxMessageBox&) { return IDOK; });
    }
    void TearDown() override
    {
        DeleteExtensionObject(object);
        VmxSetMessageBoxSink(oldBox);
    }
    void Run(Steps steps)
    {
        steps.insert(steps.begin(), [](HWND s) { OpenPage(s, u"CAPTCHA"); });
        Person person(std::move(steps));
        object->Properties(nullptr);
    }
    CVellumoExtension* object = nullptr;
    VmxMessageBoxSink oldBox;
};

TEST_F(CaptchaPageTest, EachKindShowsItsGroup)
{
    struct Case {
        int type;
        bool advanced, keys;
    };
    for (Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, true, false}, Case{3, false, true},
                   Case{4, false, true}}) {
        SCOPED_TRACE(c.type);
        object->m_nCaptchaType = 0;
        bool advanced = !c.advanced, keys = !c.keys, listShown = false;
        CString secretShown;
        Run({[&](HWND s) { Expect(VmxUserChoose(Shown(s, 5032), c.type)); },
             [&](HWND s) {
                 advanced = IsWindowVisible(Shown(s, 163)) && IsWindowVisible(Shown(s, 814)) &&
                            IsWindowVisible(Shown(s, 5035));
                 keys = IsWindowVisible(Shown(s, 162)) && IsWindowVisible(Shown(s, 5036));
                 listShown = IsWindowVisible(Shown(s, 5032));
                 if (c.keys) {
                     Expect(VmxUserType(Shown(s, 164), u"abc"));
                     secretShown = VmxEditShownText(Shown(s, 164));
                 }
                 return;
             },
             [](HWND s) { Expect(VmxUserClick(GetDlgItem(s, IDCANCEL))); }});
        EXPECT_EQ(advanced, c.advanced);
        EXPECT_EQ(keys, c.keys);
        EXPECT_TRUE(listShown);
        if (c.keys) {
            EXPECT_NE(secretShown, CString(u"abc"));
        }
    }
}

// The font box lists the desktop's faces and shows the face the sample is drawn with: the
// stored face when it is listed, else Verdana, whose stand-in also draws an unknown face.
TEST_F(CaptchaPageTest, TheFontBoxShowsTheDesktopFacesAndTheFaceTheSampleIsDrawnWith)
{
    struct Case {
        const char16_t* stored;
        const char16_t* shown;
    } cases[] = {
        {u"Tahoma", u"Tahoma"},
        {u"arial", u"Arial"},
        {u"Verdana", u"Verdana"},
        {u"No Such Face", u"Verdana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.stored).ToUtf8());
        object->m_strCaptchaFont = c.stored;
        CString shown;
        std::vector<CString> items;
        Run({[&](HWND s) {
                 shown = VmxWindowText(Shown(s, 813));
                 items = VmxComboItems(Shown(s, 813));
             },
             [](HWND s) { Expect(VmxUserClick(GetDlgItem(s, IDCANCEL))); }});
        EXPECT_EQ(shown, c.shown);
        for (const char16_t* face : {u"Tahoma", u"Arial", u"Verdana"})
            EXPECT_EQ(std::count(items.begin(), items.end(), CString(face)), 1) << CString(face).ToUtf8();
    }
}

// The frame lies at (180, 56) dialog units of the page; 300 typed into the width draws a sample
// 200 pixels wide (blue background) and OK stores the 300 of the box.
TEST_F(CaptchaPageTest, TheSampleIsCappedWhileTheBoxKeepsItsText)
{
    RECT frame = VmxDialogUnitsToPixels(180, 56, 150, 60);
    std::uint32_t inside = 0, pastCap = 0;
    int sampleWidth = 0;
    Run({[](HWND s) { Expect(VmxUserReplaceText(Shown(s, 163), u"300")); },
         [&](HWND s) {
             VmxPicture p = VmxRenderWindow(PageObject(s)->m_hWnd);
             BITMAP b{};
             ASSERT_TRUE(PageObject(s)->PreviewBitmap());
             GetObjectW(*PageObject(s)->PreviewBitmap(), sizeof b, &b);
             sampleWidth = b.bmWidth;
             inside = p.At(frame.left + 190, frame.top + 1);
             pastCap = p.At(frame.left + 200, frame.top + 1);
         },
         [](HWND s) { Expect(VmxUserClick(GetDlgItem(s, IDOK))); }});
    EXPECT_EQ(sampleWidth, 200);
    EXPECT_EQ(inside, 0x0000FFu);
    EXPECT_EQ(pastCap, 0xF0F0F0u); // the page's face: the copy is 200 wide
    EXPECT_EQ(object->m_nCaptchaWidth, 300);
}

TEST_F(CaptchaPageTest, UpDownsStopAtTheirLimits)
{
    object->m_nCaptchaWidth = 198;
    object->m_nCaptchaHeight = 2;
    Run({[](HWND s) { Expect(VmxUserSpin(Shown(s, 189), true, 5)); },
         [](HWND s) { Expect(VmxUserSpin(Shown(s, 161), false, 5)); },
         [](HWND s) { Expect(VmxUserClick(GetDlgItem(s, IDOK))); }});
    EXPECT_EQ(object->m_nCaptchaWidth, 200);
    EXPECT_EQ(object->m_nCaptchaHeight, 0);
}

TEST_F(CaptchaPageTest, RandomBackgroundDisablesTheColourButtonAndCancelKeepsEverything)
{
    bool enabledAfterCheck = true, enabledAfterUncheck = false;
    Run({[](HWND s) { Expect(VmxUserSetCheck(Shown(s, 883), true)); },
         [&](HWND s) { enabledAfterCheck = IsWindowEnabled(Shown(s, 814)); },
         [](HWND s) { Expect(VmxUserSetCheck(Shown(s, 883), false)); },
         [&](HWND s) { enabledAfterUncheck = IsWindowEnabled(Shown(s, 814)); },
         [](HWND s) { Expect(VmxUserReplaceText(Shown(s, 160), u"77")); },
         [](HWND s) { Expect(VmxUserClick(GetDlgItem(s, IDCANCEL))); }});
    EXPECT_FALSE(enabledAfterCheck);
    EXPECT_TRUE(enabledAfterUncheck);
    EXPECT_EQ(object->m_nCaptchaHeight, 40);
    EXPECT_EQ(object->m_bCaptchaRandomBackground, FALSE);
}

} // namespace
