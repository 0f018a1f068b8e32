// The grid kit's visual-styles wrapper.
#include "grid/ExtUxTheme.h"

#include "ui/Window.h"

CExtUxTheme::~CExtUxTheme()
{
    CloseThemeData();
}

BOOL CExtUxTheme::IsAppThemed() const
{
    return ::IsAppThemed();
}

HTHEME CExtUxTheme::OpenThemeData(HWND hwnd, LPCWSTR classList)
{
    CString classes(classList ? classList : u"");
    // A destroyed window fails IsWindow and forces a fresh open; a null window has nothing to
    // check.
    if (m_theme && m_hwnd == hwnd && (!hwnd || IsWindow(hwnd)) && m_classList == classes)
        return m_theme;
    CloseThemeData();
    m_theme = ::OpenThemeData(hwnd, classList);
    // The key is stored only on success, so after a failure the next call tries again.
    if (m_theme) {
        m_hwnd = hwnd;
        m_classList = classes;
    }
    return m_theme;
}

HRESULT CExtUxTheme::DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    return ::DrawThemeBackground(m_theme, dc, part, state, rect, clip);
}

HRESULT CExtUxTheme::CloseThemeData()
{
    if (!m_theme)
        return S_OK;
    HRESULT hr = ::CloseThemeData(m_theme);
    // Cleared even if closing failed, so the destructor won't close the same handle twice.
    m_theme = nullptr;
    m_hwnd = nullptr;
    m_classList.Empty();
    return hr;
}
