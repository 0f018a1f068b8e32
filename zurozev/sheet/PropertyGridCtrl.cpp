/*
 * Reports changed and reset values to the parent window after the kit has handled them. The
 * messages are sent, not posted, so the parent has dealt with one value before the next one up the
 * tree is offered, and its answer decides whether the walk goes on.
 */
#include "sheet/PropertyGridCtrl.h"

BEGIN_MESSAGE_MAP(CPropertyGridCtrl, CExtPropertyGridCtrl)
END_MESSAGE_MAP()

namespace {

CExtPropertyValue* ParentValue(CExtPropertyItem& item)
{
    // The type check keeps the walk to real values: it ends at the top of the tree or at a parent
    // of another kind.
    CExtPropertyItem* parent = item.ItemParentGet();
    return parent && parent->IsKindOf(RUNTIME_CLASS(CExtPropertyValue)) ? static_cast<CExtPropertyValue*>(parent)
                                                                        : nullptr;
}

} // namespace

CPropertyGridCtrl::~CPropertyGridCtrl() = default;

BOOL CPropertyGridCtrl::PreTranslateMessage(MSG* msg)
{
    // The key and message tests come first, so that no other input goes through IsDialogMessage
    // here.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && IsDialogMessage(msg))
        return TRUE;
    return CExtPropertyGridCtrl::PreTranslateMessage(msg);
}

CExtPropertyStore* CPropertyGridCtrl::SetPropertyStore(CExtPropertyStore* store)
{
    return CExtPropertyGridCtrl::SetPropertyStore(store);
}

void CPropertyGridCtrl::OnValueChanged(CExtPropertyGridWnd& wnd, CExtPropertyValue& value)
{
    CExtPropertyGridCtrl::OnValueChanged(wnd, value);
    NotifyParent(value);
}

bool CPropertyGridCtrl::NotifyParent(CExtPropertyValue& value)
{
    CWnd* parent = GetParent();
    if (!parent)
        return false;
    // The value itself is offered first, then its ancestors, until one answer is nonzero.
    for (CExtPropertyValue* item = &value; item; item = ParentValue(*item))
        if (parent->SendMessage(WM_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(item)) != 0)
            return true;
    return false;
}

void CPropertyGridCtrl::OnValueReset(CExtPropertyGridWnd& wnd, CExtPropertyValue& value)
{
    CExtPropertyGridCtrl::OnValueReset(wnd, value);
    CWnd* parent = GetParent();
    if (!parent)
        return;
    for (CExtPropertyValue* item = &value; item; item = ParentValue(*item)) {
        if (parent->SendMessage(WM_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(item)) != 0)
            return;
        if (CExtPropertyValue* up = ParentValue(*item); up && NotifyParent(*up))
            return;
    }
}
