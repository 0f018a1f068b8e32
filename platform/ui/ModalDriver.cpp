// The modal loop and its driver.
#include "ui/ModalDriver.h"

#include "ui/Window.h"

namespace {

VmxModalDriver*& Driver()
{
    static VmxModalDriver* driver = nullptr;
    return driver;
}

INT_PTR& LastResult()
{
    static INT_PTR result = -1;
    return result;
}

} // namespace

INT_PTR VmxLastModalResult()
{
    return LastResult();
}

void VmxSetLastModalResult(INT_PTR result)
{
    LastResult() = result;
}

VmxModalDriver* VmxSetModalDriver(VmxModalDriver* driver)
{
    VmxModalDriver* old = Driver();
    Driver() = driver;
    return old;
}

VmxModalDriver* VmxGetModalDriver()
{
    return Driver();
}

void VmxRunModalLoop(HWND modal, HWND owner, const std::function<bool()>& ended)
{
    BOOL ownerWasDisabled = owner ? EnableWindow(owner, FALSE) : FALSE;
    bool closed = false;
    while (IsWindow(modal) && !ended()) {
        VmxDispatchPosted();
        if (ended() || !IsWindow(modal))
            break;
        VmxModalDriver* driver = Driver();
        if (driver && driver->Act(modal))
            continue;
        if (closed)
            break;
        closed = true;
        SendMessageW(modal, WM_CLOSE, 0, 0);
    }
    VmxDispatchPosted();
    if (owner && !ownerWasDisabled)
        EnableWindow(owner, TRUE);
}
