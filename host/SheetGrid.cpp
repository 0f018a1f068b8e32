// The property grid in the sheet script: `grid "Category/Item" ACTION` steps, acting through
// the grid's own editor and commands, and the grid part of the dump.
#include "SheetGrid.h"
#include "StepWords.h"

#include "grid/GridCellComboBox.h"
#include "grid/GridUserInput.h"
#include "ui/PropertySheet.h"

#include <map>

namespace vmxhost {

namespace {

// Names are matched exactly, case included; RunGridStep refuses a name that is not listed here
// before it touches the grid.
const std::map<std::string, UINT> kGridKeys = {
    {"VK_BACK", VK_BACK}, {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE}, {"VK_END", VK_END},
    {"VK_HOME", VK_HOME}, {"VK_LEFT", VK_LEFT},     {"VK_UP", VK_UP},         {"VK_RIGHT", VK_RIGHT},
    {"VK_DOWN", VK_DOWN}, {"VK_DELETE", VK_DELETE}, {"VK_PRIOR", VK_PRIOR},   {"VK_NEXT", VK_NEXT},
};

// The rest of the line without the blank after the action; quotes round it are dropped.
std::string TakeText(const std::string& rest)
{
    // TakeStepWord leaves the blank that ended the action in `rest`, so `set "a b"` arrives here
    // as ` "a b"` and becomes `a b`. Blanks inside the quotes survive, while all blanks before the
    // text are dropped.
    size_t i = rest.find_first_not_of(" \t");
    std::string text = i == std::string::npos ? std::string() : rest.substr(i);
    // The size test keeps a lone quote, which is both front and back, as text. Quotes go only as a
    // pair at the very ends, so a blank after the closing quote keeps both.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

} // namespace

CExtPropertyGridCtrl* GridOfWindow(HWND control)
{
    // Other windows are turned away by class name before their attached object is looked at, so
    // DumpControl can call this for each control it meets.
    if (VmxClassName(control).CompareNoCase(VMX_PGRID_CTRL_CLASS) != 0)
        return nullptr;
    return dynamic_cast<CExtPropertyGridCtrl*>(VmxAttachedObject(control));
}

// `rest` is taken by value because the words are cut off its front as they are read. The step acts
// on the first grid among the active page's children; every early return sets `failure` first.
bool RunGridStep(HWND sheet, std::string rest, std::string& failure)
{
    auto* s = dynamic_cast<CPropertySheet*>(VmxAttachedObject(sheet));
    CPropertyPage* page = s ? s->GetActivePage() : nullptr;
    CExtPropertyGridCtrl* grid = nullptr;
    // Without a sheet or an active page the loop runs over an empty list, so `grid` stays null and
    // the one check below covers that case too.
    for (HWND c : page ? VmxChildren(page->m_hWnd) : std::vector<HWND>())
        if ((grid = GridOfWindow(c)))
            break;
    if (!grid) {
        failure = "grid: the shown page has no property grid";
        return false;
    }
    std::string path, action;
    // From ` "Look/Back color" set 5` the path becomes `Look/Back color`, the action `set`, and `
    // 5` stays in `rest` for TakeText. A path with blanks needs its quotes, or it would end at the
    // first one.
    if (!TakeStepWord(rest, path) || !TakeStepWord(rest, action)) {
        failure = "grid: wants \"Category/Item\" and an action";
        return false;
    }
    CExtPropertyValue* value = VmxGridFindValue(*grid, CString::FromUtf8(path));
    if (!value) {
        failure = "grid: no item \"" + path + "\"";
        return false;
    }
    // Taken for each action, though check, uncheck and reset do not use it; extra text after those
    // is ignored.
    CString text = CString::FromUtf8(TakeText(rest));
    // The grid calls report through this text: empty means done, anything else is the reason it
    // was not. The branches only fill it, and the test after them turns it into `failure`.
    CString why;
    if (action == "set") {
        why = VmxGridUserSet(*grid, *value, text);
    } else if (action == "type") {
        why = VmxGridUserType(*grid, *value, text);
    } else if (action == "check" || action == "uncheck") {
        why = VmxGridUserCheck(*grid, *value, action == "check");
    } else if (action == "pick") {
        why = VmxGridUserPick(*grid, *value, text);
    } else if (action == "spin") {
        // Checked here because the call below gets only a bool: any word other than "up" would
        // count as down.
        if (text != u"up" && text != u"down") {
            failure = "grid: spin wants up or down";
            return false;
        }
        why = VmxGridUserSpin(*grid, *value, text == u"up");
    } else if (action == "key") {
        auto it = kGridKeys.find(text.ToUtf8());
        if (it == kGridKeys.end()) {
            failure = "grid: unknown key \"" + text.ToUtf8() + "\"";
            return false;
        }
        why = VmxGridUserKey(*grid, *value, it->second);
    } else if (action == "reset") {
        why = VmxGridUserReset(*grid, *value);
    } else {
        failure = "grid: unknown action \"" + action + "\"";
        return false;
    }
    if (!why.IsEmpty()) {
        failure = "grid \"" + path + "\": " + why.ToUtf8();
        return false;
    }
    return true;
}

// Rows come out as a flat list in the window's row order; "depth" is what lets a reader rebuild
// the tree of categories and items.
nlohmann::json DumpGrid(CExtPropertyGridCtrl& grid)
{
    nlohmann::json windows = nlohmann::json::array();
    for (CExtPropertyGridWnd* wnd : grid.GetGridWindows()) {
        nlohmann::json w;
        // The handle is tested first, so a grid window that is not created is reported as not
        // visible without being asked.
        w["visible"] = bool(wnd->m_hWnd && wnd->IsWindowVisible());
        w["categorized"] = wnd->IsCategorized();
        w["sortedCategories"] = wnd->SortedCategoriesGet();
        w["sortedValues"] = wnd->SortedValuesGet();
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < wnd->RowCount(); ++i) {
            CExtPropertyItem* item = wnd->RowItem(i);
            nlohmann::json r;
            r["name"] = item->NameGet().ToUtf8();
            r["depth"] = wnd->RowDepth(i);
            // A row without a value cell is written as a category. Rows with a cell give its
            // runtime class name as "kind", so a renamed cell class changes the dump.
            if (CExtGridCell* cell = wnd->RowValueCell(i)) {
                r["kind"] = cell->GetRuntimeClass()->m_lpszClassName;
                r["text"] = cell->TextGet().ToUtf8();
                if (auto* combo = dynamic_cast<CExtGridCellComboBox*>(cell)) {
                    nlohmann::json entries = nlohmann::json::array();
                    for (int e = 0; e < combo->EntryCount(); ++e)
                        entries.push_back(combo->EntryText(e).ToUtf8());
                    r["entries"] = entries;
                    // Refers to the order of "entries" just above, so the two must keep coming
                    // from the same cell.
                    r["selection"] = combo->SelectedIndex();
                }
            } else {
                r["kind"] = "category";
            }
            rows.push_back(r);
        }
        w["rows"] = rows;
        windows.push_back(w);
    }
    return windows;
}

} // namespace vmxhost
