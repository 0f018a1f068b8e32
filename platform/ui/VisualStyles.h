// The visual-styles library ("UxTheme.dll", a system module here). The headless desktop runs
// the classic look: no application is themed and no theme data opens, so themed drawing code
// takes its classic path. The functions are also exported by the platform under their names.
#pragma once
#include "core/WinTypes.h"

VMX_DECLARE_HANDLE(HTHEME);

#define STAP_ALLOW_NONCLIENT 0x01
#define STAP_ALLOW_CONTROLS 0x02
#define ETDT_ENABLETAB 0x06

VMX_EXPORT BOOL IsAppThemed();
VMX_EXPORT BOOL IsThemeActive();
VMX_EXPORT HTHEME OpenThemeData(HWND hwnd, LPCWSTR classList);
VMX_EXPORT HRESULT CloseThemeData(HTHEME theme);
VMX_EXPORT HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
VMX_EXPORT HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, int sizeKind,
                                    SIZE* size);
VMX_EXPORT HRESULT EnableThemeDialogTexture(HWND hwnd, DWORD flags);
VMX_EXPORT DWORD GetThemeAppProperties();
