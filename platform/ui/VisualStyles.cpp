// The classic desktop's visual-styles library and its system module.
#include "ui/VisualStyles.h"

#include "core/Module.h"

namespace {

constexpr HRESULT kNoTheme = HRESULT(0x80070490); // HRESULT_FROM_WIN32(ERROR_NOT_FOUND)
constexpr HRESULT E_HANDLE = HRESULT(0x80070006);

[[maybe_unused]] const bool registered = [] {
    VmxRegisterSystemModule(u"UxTheme.dll",
                            {{"IsAppThemed", reinterpret_cast<FARPROC>(&IsAppThemed)},
                             {"IsThemeActive", reinterpret_cast<FARPROC>(&IsThemeActive)},
                             {"OpenThemeData", reinterpret_cast<FARPROC>(&OpenThemeData)},
                             {"CloseThemeData", reinterpret_cast<FARPROC>(&CloseThemeData)},
                             {"DrawThemeBackground", reinterpret_cast<FARPROC>(&DrawThemeBackground)},
                             {"GetThemePartSize", reinterpret_cast<FARPROC>(&GetThemePartSize)},
                             {"EnableThemeDialogTexture", reinterpret_cast<FARPROC>(&EnableThemeDialogTexture)},
                             {"GetThemeAppProperties", reinterpret_cast<FARPROC>(&GetThemeAppProperties)}});
    return true;
}();

} // namespace

BOOL IsAppThemed()
{
    return FALSE;
}

BOOL IsThemeActive()
{
    return FALSE;
}

HTHEME OpenThemeData(HWND, LPCWSTR)
{
    return nullptr;
}

HRESULT CloseThemeData(HTHEME)
{
    return E_HANDLE; // no theme data is ever open
}

HRESULT DrawThemeBackground(HTHEME, HDC, int, int, const RECT*, const RECT*)
{
    return E_HANDLE;
}

HRESULT GetThemePartSize(HTHEME, HDC, int, int, const RECT*, int, SIZE*)
{
    return E_HANDLE;
}

HRESULT EnableThemeDialogTexture(HWND, DWORD)
{
    return kNoTheme;
}

DWORD GetThemeAppProperties()
{
    return 0;
}
