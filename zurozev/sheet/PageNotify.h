// The notification handler that the settings pages share: Help opens the plug-in's manual.
#pragma once
#include "ui/PropertySheet.h"

// The body of every page's OnNotify: PSN_HELP opens the manual, then the page's base handles the
// notification as usual.
BOOL SettingsPageNotify(CPropertyPage& page, WPARAM wParam, LPARAM lParam, LRESULT* result);
