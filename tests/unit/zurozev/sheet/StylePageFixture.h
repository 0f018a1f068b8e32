// A Style page made as the sheet makes it (its window from template 32684, shown), with every
// member set to a value of its own, and a record of the WM_PROPERTY_CHANGED messages it gets
// and what it answered.
#pragma once
#include "sheet/StyleExPage.h"

#include "TestFiles.h"
#include "grid/GridUserInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct PropertyMessage {
    std::u16string category, item;
    // What the page's own handler returned for the message, so a test can compare it with the item
    // that was changed.
    LRESULT answer;
};

// The page, whose answers are recorded as its handler returns them.
class CRecordingStylePage : public CStyleExPage {
public:
    std::vector<PropertyMessage> messages;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The page handles the message first and the names are read afterwards, so the record
        // shows the value as the handler left it. Messages of other kinds pass through unrecorded.
        LRESULT answer = CStyleExPage::WindowProc(message, wParam, lParam);
        if (message == WM_PROPERTY_CHANGED) {
            auto* value = reinterpret_cast<CExtPropertyValue*>(lParam);
            CExtPropertyItem* parent = value->ItemParentGet();
            // A value without a parent is recorded with an empty category.
            messages.push_back({parent ? parent->NameGet().str() : u"", value->NameGet().str(), answer});
        }
        return answer;
    }
};

inline void SetDistinctMembers(CStyleExPage& page)
{
    page.m_bTransparent = 1;
    page.m_crBackground = RGB(1, 2, 3);
    page.m_crFocus = RGB(4, 5, 6);
    page.m_nTitleAlign = 2;
    page.m_crBorder = RGB(7, 8, 9);
    page.m_nBorderWidth = 3;
    // One base number marks all three colours of a style, each in its own channel: base 10 gives
    // text 10,0,0, background 0,10,0 and border 0,0,10. A cell bound to the wrong style or the
    // wrong colour therefore shows a different text.
    auto style = [](CFontStyle& s, int base, int size, BOOL bold) {
        s.m_crText = RGB(base, 0, 0);
        s.m_crBack = RGB(0, base, 0);
        s.m_crBorder = RGB(0, 0, base);
        s.m_nFontSize = size;
        s.m_bBold = bold;
    };
    style(page.m_styleFormTitle, 10, 18, TRUE);
    style(page.m_styleReview, 20, 12, FALSE);
    style(page.m_styleReviewHeader, 30, 14, TRUE);
    style(page.m_styleFormControls, 40, 13, FALSE);
    style(page.m_styleNavigation, 50, 11, TRUE);
    style(page.m_styleButton, 60, 16, FALSE);
    page.m_styleFormControls.m_strFontName = u"DejaVu Sans";
    page.m_nSpacing = 15;
    page.m_strIcon = u"star";
    page.m_nIconSize = 21;
    page.m_crIcon = RGB(70, 71, 72);
    page.m_crIconActive = RGB(73, 74, 75);
    page.m_strIconLibrary = u"Font Awesome";
    page.m_nBorderRadius = 4;
    page.m_nDisplayMode = 1;
    page.m_bFullHeight = 0;
}

class StylePageFixture : public ::testing::Test {
protected:
    // Sets the library folder before the window is created. Messages from creating and showing the
    // page are dropped, so a test sees only those it causes itself.
    void Open()
    {
        page.m_strFontLibraryFolder = CString::FromUtf8(libraries.path() + "/");
        ASSERT_TRUE(page.VmxCreateFromTemplate(nullptr, true));
        page.ShowWindow(SW_SHOW);
        page.messages.clear();
    }
    // Runs before the test body, which can still change single members before it calls Open.
    void SetUp() override { SetDistinctMembers(page); }

    CExtPropertyValue& Value(const char16_t* path)
    {
        CExtPropertyValue* value = VmxGridFindValue(page.m_wndPropertyGrid, path);
        EXPECT_NE(value, nullptr) << CString(path).ToUtf8();
        return *value;
    }

    // Declared before the page, so the page is destroyed first.
    TempDir libraries;
    CRecordingStylePage page;
};
