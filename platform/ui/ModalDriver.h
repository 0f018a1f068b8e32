// The modal driver: who acts while a dialog, a property sheet or a message box waits for a
// person. The host or a test installs one; DoModal's loop asks it for one action at a time (it
// acts by sending the messages that action causes, see ui/UserInput.h) until the window ends.
#pragma once
#include "core/WinTypes.h"

#include <functional>

class VMX_EXPORT VmxModalDriver {
public:
    virtual ~VmxModalDriver() = default;
    // Performs the person's next action on the modal window; false when there is none left.
    virtual bool Act(HWND modal) = 0;
};

// Installs a driver (null: nobody is there) and returns the one it replaces.
VMX_EXPORT VmxModalDriver* VmxSetModalDriver(VmxModalDriver* driver);
VMX_EXPORT VmxModalDriver* VmxGetModalDriver();

// Runs the modal loop of `modal` until `ended` holds: posted messages are delivered, then the
// driver acts. When nobody acts any more the person closes the window (WM_CLOSE); a window that
// still does not end is left as it is. The owner is disabled meanwhile, as for a person.
VMX_EXPORT void VmxRunModalLoop(HWND modal, HWND owner, const std::function<bool()>& ended);

// The value the last DoModal of a dialog or property sheet returned (IDOK, IDCANCEL, -1), for a
// host that shows what the person's session ended with.
VMX_EXPORT INT_PTR VmxLastModalResult();
void VmxSetLastModalResult(INT_PTR result);
