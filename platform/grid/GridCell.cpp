/*
 * Supplies the behaviour of a cell that has no text, editor or list and refuses edits, so derived
 * kinds override just what they support. Clone relies on the virtual Assign to copy the value, and
 * OpenDropDownList feeds the grid window from the cell's own DropDown overrides.
 */
#include "grid/GridCell.h"

#include "grid/PropertyGridWnd.h"

IMPLEMENT_SERIAL(CExtGridCell, CObject, VERSIONABLE_SCHEMA | 1)

CExtGridCell::~CExtGridCell() = default;

CString CExtGridCell::TextGet() const
{
    return CString();
}

bool CExtGridCell::TextApply(const CString&)
{
    return false;
}

bool CExtGridCell::HasTextEditor() const
{
    return false;
}

void CExtGridCell::Assign(const CExtGridCell& other)
{
    m_dwStyle = other.m_dwStyle;
}

CExtGridCell* CExtGridCell::Clone() const
{
    // The run-time class is the derived one, so the copy has the same kind; null if it can't be
    // created.
    auto* copy = static_cast<CExtGridCell*>(GetRuntimeClass()->CreateObject());
    if (copy)
        copy->Assign(*this);
    return copy;
}

void CExtGridCell::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dwStyle;
    else
        ar >> m_dwStyle;
}

bool CExtGridCell::OnButtonPressed(int)
{
    return false;
}

bool CExtGridCell::HasDropDownList() const
{
    return false;
}

std::vector<CString> CExtGridCell::DropDownEntries() const
{
    return {};
}

int CExtGridCell::DropDownSelected() const
{
    return -1;
}

bool CExtGridCell::DropDownChoose(int, CWnd*)
{
    return false;
}

bool CExtGridCell::OpenDropDownList(CExtPropertyGridWnd& wnd, int row)
{
    if (!HasDropDownList())
        return false;
    return wnd.DropListOpen(row, DropDownEntries(), DropDownSelected());
}

void CExtGridCell::OnPaintText(HDC dc, const RECT& rect, HFONT font, UINT textFlags) const
{
    HGDIOBJ previous = SelectObject(dc, font);
    // A copy, because DrawTextW takes a writable rectangle.
    RECT r = rect;
    DrawTextW(dc, TextGet(), -1, &r, textFlags);
    SelectObject(dc, previous);
}
