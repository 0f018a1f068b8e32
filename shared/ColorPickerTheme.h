// The visual-styles wrapper through which a colour button draws its themed drop arrow: the grid
// kit's theme class, or a binding of "UxTheme.dll" by name at run time, where a missing function
// counts as an unthemed application.
#pragma once
#include "core/CString.h"
#include "core/Module.h"
#include "ui/VisualStyles.h"

#include <memory>

enum class ColorPickerThemeKind { GridKit, ModuleBinding };

class ColorPickerTheme {
public:
    virtual ~ColorPickerTheme() = default;
    virtual BOOL IsAppThemed() = 0;
    // Keeps the handle open and hands it out again for the same, still valid window and class.
    virtual HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList) = 0;
    virtual HRESULT DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip) = 0;
    virtual HRESULT CloseThemeData() = 0;

    static std::unique_ptr<ColorPickerTheme> Make(ColorPickerThemeKind kind);
};

// The run-time binding of the visual-styles module.
class UxThemeBinding : public ColorPickerTheme {
public:
    UxThemeBinding();
    ~UxThemeBinding() override;
    BOOL IsAppThemed() override;
    HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList) override;
    HRESULT DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip) override;
    HRESULT CloseThemeData() override;

private:
    HMODULE m_module = nullptr;
    bool m_loaded = false; // loaded by this object, so freed by it
    BOOL (*m_isAppThemed)() = nullptr;
    BOOL (*m_isThemeActive)() = nullptr;
    HTHEME (*m_open)(HWND, LPCWSTR) = nullptr;
    HRESULT (*m_close)(HTHEME) = nullptr;
    HRESULT (*m_draw)(HTHEME, HDC, int, int, const RECT*, const RECT*) = nullptr;
    HRESULT (*m_partSize)(HTHEME, HDC, int, int, const RECT*, int, SIZE*) = nullptr;
    HRESULT (*m_dialogTexture)(HWND, DWORD) = nullptr;
    DWORD (*m_appProperties)() = nullptr;
    HTHEME m_theme = nullptr;
    HWND m_hwnd = nullptr;
    CString m_classList;
};
