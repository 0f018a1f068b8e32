// CPropertyGridCtrl: the kit's grid control that tells its parent page about every changed or
// reset value with WM_PROPERTY_CHANGED (sent, lParam the value; a nonzero answer ends the
// notification), and lets the Delete key reach an in-place editor as a plain key.
#pragma once
#include "grid/PropertyGridCtrl.h"

#define WM_PROPERTY_CHANGED (WM_USER + 111)

class CPropertyGridCtrl : public CExtPropertyGridCtrl {
    DECLARE_MESSAGE_MAP()
public:
    CPropertyGridCtrl() = default;
    ~CPropertyGridCtrl() override;

    // A Delete key-down goes to the control's own dialog-message processing first, which hands
    // it straight to the focused child (an in-place editor); everything else, and a Delete
    // that processing declines, goes to the kit.
    BOOL PreTranslateMessage(MSG* msg) override;
    CExtPropertyStore* SetPropertyStore(CExtPropertyStore* store) override;
    void OnValueChanged(CExtPropertyGridWnd& wnd, CExtPropertyValue& value) override;
    void OnValueReset(CExtPropertyGridWnd& wnd, CExtPropertyValue& value) override;

    // Sends WM_PROPERTY_CHANGED for the value, then for each parent value while the answer is 0;
    // true when an answer was nonzero.
    bool NotifyParent(CExtPropertyValue& value);
};
