// The two visual-styles wrappers of the colour button.
#include "ColorPickerTheme.h"

#include "grid/ExtUxTheme.h"
#include "ui/Window.h"

namespace {

class GridKitTheme : public ColorPickerTheme {
public:
    BOOL IsAppThemed() override { return m_theme.IsAppThemed(); }
    HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList) override { return m_theme.OpenThemeData(hwnd, classList); }
    HRESULT DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip) override
    {
        return m_theme.DrawThemeBackground(dc, part, state, rect, clip);
    }
    HRESULT CloseThemeData() override { return m_theme.CloseThemeData(); }

private:
    CExtUxTheme m_theme;
};

template <typename F> void Bind(HMODULE module, const char* name, F& fn)
{
    fn = module ? reinterpret_cast<F>(GetProcAddress(module, name)) : nullptr;
}

} // namespace

std::unique_ptr<ColorPickerTheme> ColorPickerTheme::Make(ColorPickerThemeKind kind)
{
    if (kind == ColorPickerThemeKind::ModuleBinding)
        return std::make_unique<UxThemeBinding>();
    return std::make_unique<GridKitTheme>();
}

UxThemeBinding::UxThemeBinding()
{
    m_module = GetModuleHandleW(u"UxTheme.dll");
    if (!m_module) {
        m_module = LoadLibraryW(u"UxTheme.dll");
        m_loaded = m_module != nullptr;
    }
    Bind(m_module, "OpenThemeData", m_open);
    Bind(m_module, "CloseThemeData", m_close);
    Bind(m_module, "DrawThemeBackground", m_draw);
    Bind(m_module, "GetThemePartSize", m_partSize);
    Bind(m_module, "IsThemeActive", m_isThemeActive);
    Bind(m_module, "IsAppThemed", m_isAppThemed);
    Bind(m_module, "EnableThemeDialogTexture", m_dialogTexture);
    Bind(m_module, "GetThemeAppProperties", m_appProperties);
}

UxThemeBinding::~UxThemeBinding()
{
    CloseThemeData();
    if (m_loaded)
        FreeLibrary(m_module);
}

BOOL UxThemeBinding::IsAppThemed()
{
    return m_isAppThemed ? m_isAppThemed() : FALSE;
}

HTHEME UxThemeBinding::OpenThemeData(HWND hwnd, LPCWSTR classList)
{
    CString classes(classList ? classList : u"");
    if (m_theme && m_hwnd == hwnd && (!hwnd || IsWindow(hwnd)) && m_classList == classes)
        return m_theme;
    CloseThemeData();
    m_theme = m_open ? m_open(hwnd, classList) : nullptr;
    if (m_theme) {
        m_hwnd = hwnd;
        m_classList = classes;
    }
    return m_theme;
}

HRESULT UxThemeBinding::DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    return m_draw && m_theme ? m_draw(m_theme, dc, part, state, rect, clip) : E_FAIL;
}

HRESULT UxThemeBinding::CloseThemeData()
{
    HRESULT hr = S_OK;
    if (m_theme && m_close)
        hr = m_close(m_theme);
    m_theme = nullptr;
    m_hwnd = nullptr;
    m_classList.Empty();
    return hr;
}
