// CDialog: a dialog built from a template resource. DoModal runs it under the modal driver and
// returns the value given to EndDialog (-1 when the dialog cannot be made); OK reads the
// controls into the members first and keeps the dialog open when that fails.
#pragma once
#include "core/MessageBox.h"
#include "ui/DialogTemplate.h"
#include "ui/Wnd.h"

class VMX_EXPORT CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    explicit CDialog(LPCWSTR templateName, CWnd* parent = nullptr);

    virtual INT_PTR DoModal();
    void EndDialog(int result);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Creates the dialog window and its controls from the template, as a child of `parent` with
    // `childStyle` (a property page), or as a popup owned by it; sends WM_INITDIALOG.
    BOOL VmxCreateFromTemplate(HWND parent, bool asChild, POINT origin = {});
    // The template, loaded on first use; null with the reason when it cannot be loaded.
    const VmxDialogTemplate* VmxTemplate(std::string* error = nullptr);

    LPCWSTR m_lpszTemplateName;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd;

protected:
    // A template the code holds, in place of the resource.
    void VmxSetTemplate(const VmxDialogTemplate& dialogTemplate)
    {
        m_template = dialogTemplate;
        m_templateLoaded = true;
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nModalResult = -1;
    bool m_bEnded = false;

private:
    bool m_templateLoaded = false;
    VmxDialogTemplate m_template;
    std::string m_templateError;
};

// The first visible, enabled control with WS_TABSTOP of a dialog, or null.
HWND VmxFirstTabStop(HWND dialog);
