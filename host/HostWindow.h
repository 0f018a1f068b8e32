// The designer's main window, which owns the settings sheets the host opens.
#pragma once
#include "ui/Window.h"

namespace vmxhost {

struct HostWindow {
    HostWindow()
    {
        VmxRegisterClass(u"VmxHostWindow", DefWindowProcW);
        hwnd = CreateWindowExW(0, u"VmxHostWindow", u"vmxhost", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 1024,
                               768, nullptr, 0, nullptr);
    }
    ~HostWindow() { DestroyWindow(hwnd); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND hwnd;
};

} // namespace vmxhost
