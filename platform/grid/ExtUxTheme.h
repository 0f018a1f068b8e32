// CExtUxTheme: the property-grid kit's wrapper of the visual-styles library. It keeps one theme
// handle open for a window and a class list and hands it out again while the same, still valid
// window asks for the same classes.
#pragma once
#include "core/CString.h"
#include "ui/VisualStyles.h"

class VMX_EXPORT CExtUxTheme {
public:
    CExtUxTheme() = default;
    ~CExtUxTheme();
    CExtUxTheme(const CExtUxTheme&) = delete;
    CExtUxTheme& operator=(const CExtUxTheme&) = delete;

    BOOL IsAppThemed() const;
    HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList);
    HRESULT DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip);
    HRESULT CloseThemeData();

private:
    HTHEME m_theme = nullptr;
    HWND m_hwnd = nullptr;
    CString m_classList;
};
