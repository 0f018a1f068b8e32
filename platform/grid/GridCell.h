// CExtGridCell: one cell of the property grid. Cells are run-time classes, so the grid creates
// them by class name, copies them with Clone and Assign, and stores them with Serialize. The
// base holds the style bits every cell has; each kind adds its value and how a person edits it.
#pragma once
#include "core/Archive.h"
#include "core/CString.h"
#include "core/Object.h"
#include "gdi/Dc.h"

#include <vector>

class CExtPropertyGridWnd;
class CWnd;

// Archived classes that accept older schemas mark their schema with this bit.
#ifndef VERSIONABLE_SCHEMA
#define VERSIONABLE_SCHEMA (0x80000000u)
#endif

// Style bits of a cell.
#define GRIDCELL_READONLY 0x00000001u

class VMX_EXPORT CExtGridCell : public CObject {
    DECLARE_SERIAL(CExtGridCell)
public:
    CExtGridCell() = default;
    ~CExtGridCell() override;

    // The text the grid shows in the cell and puts into the in-place editor.
    virtual CString TextGet() const;
    // A person typed `text` into the in-place editor and confirmed it. False when the cell
    // cannot take that text; the cell then keeps what it held.
    virtual bool TextApply(const CString& text);
    // Whether the cell is edited as text in an in-place editor (a check box is not).
    virtual bool HasTextEditor() const;

    // Copies what `other` holds that this kind understands; the style always.
    virtual void Assign(const CExtGridCell& other);
    // A new cell of the same run-time class holding the same value; the caller owns it.
    virtual CExtGridCell* Clone() const;
    // The style word; derived kinds write their value after it.
    void Serialize(CArchive& ar) override;

    // A button of the cell was pressed (0: the cell's own button, e.g. a file cell's browse
    // button). True when the cell handled it.
    virtual bool OnButtonPressed(int buttonType);

    // Whether the cell drops a list of entries, and which; choosing entry `index` of it.
    virtual bool HasDropDownList() const;
    virtual std::vector<CString> DropDownEntries() const;
    // The entry the list shows selected when it drops, -1 for none.
    virtual int DropDownSelected() const;
    // `owner` is the window a dialog the choice opens belongs to.
    virtual bool DropDownChoose(int index, CWnd* owner);
    // Drops the cell's list in grid window `wnd` for its row `row`; the generic operation opens
    // the window's drop-down list with DropDownEntries. False when the cell has no list.
    virtual bool OpenDropDownList(CExtPropertyGridWnd& wnd, int row);

    // Paints what the cell shows in `rect` of `dc` with `font` and the DrawText flags, in the
    // text colour the grid has set; the DC's font and text colour are as before afterwards.
    virtual void OnPaintText(HDC dc, const RECT& rect, HFONT font, UINT textFlags) const;
    // The text OnPaintText shows (the cell's text unless a kind paints another) and how far
    // right of the rectangle's left edge it starts; the grid's tooltips measure these.
    virtual CString PaintedText() const { return TextGet(); }
    virtual int PaintedTextIndent() const { return 0; }

    DWORD StyleGet() const { return m_dwStyle; }
    void StyleSet(DWORD style) { m_dwStyle = style; }

protected:
    DWORD m_dwStyle = 0;
};
