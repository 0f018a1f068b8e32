// The "dump" step: every created page of a sheet and its controls as JSON.
#include "SheetScript.h"

#include "SheetGrid.h"

#include "ui/Controls.h"
#include "ui/PropertySheet.h"

#include <nlohmann/json.hpp>

namespace vmxhost {

namespace {

// GetWindowLongPtrW returns a pointer-sized value; the style bits are its low 32, so the cast
// drops nothing the callers test.
DWORD Style(HWND hwnd)
{
    return DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

bool IsClass(HWND hwnd, const char16_t* name)
{
    return VmxClassName(hwnd).CompareNoCase(name) == 0;
}

std::string Utf8(const CString& s)
{
    return s.ToUtf8();
}

} // namespace

// The label of a control: a button's own text, else the static text created just before it.
CString ControlLabel(HWND control)
{
    // These two carry their label as their own text, so they never borrow the one of a static
    // before them.
    if (IsClass(control, u"Button") || IsClass(control, u"Static"))
        return VmxStoredText(control);
    std::vector<HWND> siblings = VmxChildren(GetParent(control));
    // Only the direct predecessor counts: for Static "Name:", Edit, Edit the first edit gets
    // "Name:" and the second gets an empty label. The loop starts at 1 because the first child has
    // nothing before it.
    for (size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i] == control && IsClass(siblings[i - 1], u"Static"))
            return VmxStoredText(siblings[i - 1]);
    return CString();
}

namespace {

nlohmann::json DumpControl(HWND c)
{
    nlohmann::json j;
    j["id"] = GetDlgCtrlID(c);
    j["class"] = Utf8(VmxClassName(c));
    j["label"] = Utf8(ControlLabel(c));
    j["visible"] = bool(IsWindowVisible(c));
    j["enabled"] = bool(IsWindowEnabled(c));
    // The class is tested first because the low style bits mean something different in each window
    // class; ES_PASSWORD has its meaning only on an edit.
    bool password = IsClass(c, u"Edit") && (Style(c) & ES_PASSWORD);
    CString shown = IsClass(c, u"Edit") ? VmxEditShownText(c) : VmxWindowText(c);
    // A password box's characters are never written out, only their mask.
    j["text"] = Utf8(password ? shown : VmxWindowText(c));
    j["shown"] = Utf8(shown);
    // The button type is a number under BS_TYPEMASK, not a set of flags, so it is compared whole.
    // A bit test for BS_CHECKBOX (2) would also accept BS_GROUPBOX (7).
    if (IsClass(c, u"Button") &&
        ((Style(c) & BS_TYPEMASK) == BS_AUTOCHECKBOX || (Style(c) & BS_TYPEMASK) == BS_CHECKBOX))
        j["check"] = int(SendMessageW(c, BM_GETCHECK, 0, 0));
    if (IsClass(c, u"ComboBox")) {
        nlohmann::json items = nlohmann::json::array();
        for (const CString& item : VmxComboItems(c))
            items.push_back(Utf8(item));
        j["items"] = items;
        // A zero-based index into "items", or -1 (CB_ERR) when nothing is selected.
        j["selection"] = int(SendMessageW(c, CB_GETCURSEL, 0, 0));
    }
    if (IsClass(c, u"msctls_updown32")) {
        int lower = 0, upper = 0;
        SendMessageW(c, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
        j["range"] = {lower, upper};
        j["position"] = int(SendMessageW(c, UDM_GETPOS32, 0, 0));
    }
    if (CExtPropertyGridCtrl* grid = GridOfWindow(c))
        j["grid"] = DumpGrid(*grid);
    RECT r;
    VmxGetChildRect(c, &r);
    j["rect"] = {r.left, r.top, r.right, r.bottom};
    return j;
}

nlohmann::json DumpChildren(HWND parent)
{
    nlohmann::json controls = nlohmann::json::array();
    // Child dialogs are left out. For the sheet's own window this keeps the pages, which DumpSheet
    // lists under "pages", from appearing again among "buttons".
    for (HWND c : VmxChildren(parent))
        if (!IsClass(c, u"#32770"))
            controls.push_back(DumpControl(c));
    return controls;
}

} // namespace

std::string DumpSheet(HWND sheetWindow)
{
    nlohmann::json j;
    j["caption"] = Utf8(VmxStoredText(sheetWindow));
    auto* sheet = dynamic_cast<CPropertySheet*>(VmxAttachedObject(sheetWindow));
    nlohmann::json pages = nlohmann::json::array();
    // When the window has no CPropertySheet attached, the cast gives null: "active" is then
    // missing and "pages" is an empty array, but the caption and the direct children are still
    // written.
    if (sheet) {
        CPropertyPage* active = sheet->GetActivePage();
        j["active"] = active ? Utf8(active->VmxCaption()) : "";
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            CPropertyPage* page = sheet->GetPage(i);
            if (!page->m_hWnd)
                continue; // never shown: no window yet
            nlohmann::json p;
            p["caption"] = Utf8(page->VmxCaption());
            p["visible"] = bool(IsWindowVisible(page->m_hWnd));
            p["controls"] = DumpChildren(page->m_hWnd);
            pages.push_back(p);
        }
    }
    j["pages"] = pages;
    j["buttons"] = DumpChildren(sheetWindow);
    // One blank of indent per level. nlohmann::json sorts the keys of an object by name, so the
    // order of the assignments above does not show in the output.
    return j.dump(1) + "\n";
}

} // namespace vmxhost
