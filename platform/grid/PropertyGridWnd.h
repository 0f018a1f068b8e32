// CExtPropertyGridWnd: one grid window of the property grid control. It lists the rows of the
// control's store (categories and their values, or the values alone) with its own copy of each
// value's current cell, and is where a person edits: a click on a row focuses it, and a click
// in the value column edits the cell: a check box toggles, a spin cell steps by its arrows, a
// combo cell drops its list, any other text cell opens the in-place editor. The editor's text
// goes into the cell on Enter and whenever the editor loses the focus; Escape drops it.
// Resting the mouse on a name or text that did not fit shows it whole in a tooltip. While the
// rows do not fit, a vertical scroll bar at the right edge scrolls them, as do the mouse wheel
// and the keys that move the focused row.
#pragma once
#include "grid/GridCell.h"
#include "grid/PropertyStore.h"
#include "ui/ToolTip.h"
#include "ui/Wnd.h"

#include <memory>
#include <vector>

class CExtPropertyGridCtrl;

// The commands a grid window takes through WM_COMMAND (the kit's context-menu commands).
#define ID_EXT_PGRID_RESET 0x7F10

// Geometry of a grid window: rows of one height, a name column of half the width, and the
// value column's buttons (check box at its left, spin arrows and drop button at its right).
#define VMX_PGRID_ROW_HEIGHT 18
#define VMX_PGRID_BUTTON_WIDTH 16

class VMX_EXPORT CExtPropertyGridWnd : public CWnd {
    DECLARE_DYNAMIC(CExtPropertyGridWnd)
    DECLARE_MESSAGE_MAP()
public:
    // `categorized`: category rows with their values below them; otherwise the values alone.
    CExtPropertyGridWnd(CExtPropertyGridCtrl& ctrl, bool categorized);
    ~CExtPropertyGridWnd() override;

    bool IsCategorized() const { return m_bCategorized; }
    // The sort options; switching one rebuilds the rows.
    bool SortedCategoriesGet() const { return m_bSortedCategories; }
    void SortedCategoriesSet(bool sorted);
    bool SortedValuesGet() const { return m_bSortedValues; }
    void SortedValuesSet(bool sorted);

    // Builds the rows anew from the control's current store, each value row with a fresh copy
    // of the value's current cell.
    void RowsRebuild();
    int RowCount() const { return int(m_rows.size()); }
    CExtPropertyItem* RowItem(int row) const;
    // Depth of the row: 0 for categories and top-level values, one more per compound parent.
    int RowDepth(int row) const;
    // The row that shows `item`, or -1.
    int RowOf(const CExtPropertyItem* item) const;
    // The cell of a value row in the value column (this window's copy), null for other rows.
    CExtGridCell* RowValueCell(int row) const;
    // The rectangle of the row in client coordinates; false when the row is not on screen.
    bool RowRect(int row, RECT* rect) const;
    int FocusedRow() const { return m_nFocused; }
    // Focuses a row and scrolls it onto the screen; commits an open editor first.
    void FocusRow(int row);
    int TopRow() const { return m_nTop; }
    // The rows that show whole: a page of the scroll bar.
    int VisibleRowCount() const;
    // The vertical scroll bar, shown while the rows do not fit (null before it was first needed).
    HWND ScrollBarWindow() const { return m_hScrollBar; }

    // The open in-place editor, or null.
    HWND EditorWindow() const { return m_hEditor; }
    // Takes the editor's text into the cell and gives the focus back to the grid window. False,
    // with the editor left open and the reason in LastError, when the cell does not take the text.
    bool EditorCommit();
    void EditorCancel();
    // Opens the drop-down list of a row with these entries, `selected` highlighted and scrolled
    // into view (the cells' generic drop-down). The list drops below the row, or above it when
    // only that side has room for it.
    bool DropListOpen(int row, const std::vector<CString>& entries, int selected = -1);
    // The open drop-down list, or null.
    HWND DropListWindow() const { return m_hDropList; }
    // The person chose entry `index` of the open drop-down list.
    void DropListChoose(int index);
    void DropListClose();
    const CString& LastError() const { return m_strLastError; }

    // Rectangles invalidated since the last paint, with their erase flag (painting clears it).
    struct Invalidation {
        RECT rect;
        bool erase;
    };
    void InvalidateRect(const RECT& rect, bool erase);
    std::vector<Invalidation> m_invalidated;

    // Copies the value's current cell into this window's row for it (when it has one) and
    // invalidates the row.
    void RowRefresh(const CExtPropertyValue& value);

    // Where a row's name and its cell's text are drawn; false when the row is not on screen.
    bool RowNameRect(int row, RECT* rect) const;
    bool RowTextRect(int row, RECT* rect) const;
    // The tooltip that shows a name or text the grid had to cut, while the mouse rests on it and
    // the control's tooltips are on; null until one was needed.
    HWND ToolTipWindow() const;
    void ToolTipHide();

protected:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    // Draws the rows on screen into BeginPaint's DC (PropertyGridPaint.cpp).
    LRESULT OnPaintRows(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropListChosen(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Row {
        CExtPropertyItem* item;
        int depth;
        std::unique_ptr<CExtGridCell> cell;
    };
    void AddRows(CExtPropertyItem& parent, int depth, bool categories);
    void EditValue(int row, int x, int y);
    void EditorOpen(int row);
    // Applies the editor's text when the cell takes it and closes the editor; false (the editor
    // left open, LastError saying why) when the cell refuses it.
    bool EditorTake();
    // The editor is losing its row: the focus left it, or the rows are about to scroll. Commits;
    // a refused text keeps the editor open, the person is told why and the focus stays in (or
    // goes back to) the editor, so that what took it does nothing.
    bool EditorLeave();
    // Scrolls so that row `top` is the first shown (kept within the rows), committing an open
    // editor first; false when the editor's text was refused and nothing scrolled.
    bool ScrollTo(int top);
    // Shows the scroll bar when the rows do not fit, hides it when they do, and gives it the
    // rows, the page and the top row.
    void ScrollBarUpdate();
    int MaxTopRow() const;
    // The right edge of the rows: the client's, less the scroll bar when it shows.
    int RowsRight() const;
    // The window's cell of the focused value row changed: hand it to the control.
    void Apply(int row);
    int ValueColumnLeft() const;

    CExtPropertyGridCtrl& m_ctrl;
    bool m_bCategorized;
    bool m_bSortedCategories = true;
    bool m_bSortedValues = true;
    std::vector<Row> m_rows;
    int m_nFocused = -1;
    int m_nTop = 0;
    HWND m_hEditor = nullptr;
    int m_nEditorRow = -1;
    HWND m_hDropList = nullptr;
    int m_nDropRow = -1;
    HWND m_hScrollBar = nullptr;
    int m_nWheel = 0; // wheel rotation not yet turned into whole lines
    std::unique_ptr<CToolTipCtrl> m_tip;
    RECT m_tipRect{};
    CString m_strTipText;
    CString m_strLastError;
};

// The class of a grid window and of its drop-down list.
#define VMX_PGRID_WND_CLASS u"VmxPropertyGridWnd"
#define VMX_PGRID_DROPLIST_CLASS u"VmxPropertyGridDropList"
// The entries the open drop-down list of a grid window shows.
VMX_EXPORT std::vector<CString> VmxGridDropListEntries(HWND dropList);
// The drop-down list: the entry it shows at its top and the highlighted one (-1: none). A person
// moves the highlight with the arrow keys (the list scrolls with it), chooses with a click on an
// entry or Enter on the highlight, and dismisses it with Escape.
VMX_EXPORT int VmxGridDropListTop(HWND dropList);
VMX_EXPORT int VmxGridDropListHighlight(HWND dropList);
