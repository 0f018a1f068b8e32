/*
 * Opens the manual on PSN_HELP and passes each notification on to the base page.
 */
#include "PageNotify.h"

#include "Helpers.h"

BOOL SettingsPageNotify(CPropertyPage& page, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == PSN_HELP)
        OpenHelpFile();
    // The qualified call matters: a virtual one would re-enter the page's OnNotify, which calls
    // this function, without end.
    return page.CPropertyPage::OnNotify(wParam, lParam, result);
}
