// Helpers of the sheet tests: the controls of the sheet's shown page, and its tabs by caption.
#pragma once
#include "Person.h"

#include "ui/PropertySheet.h"
#include "ui/UserInput.h"

#include <gtest/gtest.h>

inline CPropertySheet* SheetOf(HWND sheet)
{
    return dynamic_cast<CPropertySheet*>(VmxAttachedObject(sheet));
}

// A control of the page the sheet shows.
inline HWND Shown(HWND sheet, int id)
{
    CPropertySheet* s = SheetOf(sheet);
    HWND c = s && s->GetActivePage() ? GetDlgItem(s->GetActivePage()->m_hWnd, id) : nullptr;
    EXPECT_TRUE(c) << "no control " << id << " on the shown page";
    return c;
}

// Clicks the tab with this caption.
inline void OpenPage(HWND sheet, const char16_t* caption)
{
    HWND tab = GetDlgItem(sheet, AFX_IDC_TAB_CONTROL);
    int count = int(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        WCHAR text[64] = {};
        TCITEMW item{TCIF_TEXT, 0, 0, text, 64, -1, 0};
        SendMessageW(tab, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        if (CString(text) == caption) {
            EXPECT_EQ(VmxUserClickTab(tab, i), u"");
            return;
        }
    }
    ADD_FAILURE() << "no tab " << CString(caption).ToUtf8();
}

inline void Expect(const CString& done)
{
    EXPECT_EQ(done, u"") << "the person could not do it: " << done.ToUtf8();
}
