/*
 * Implements three cells on the kit's file cell whose browse button is answered without any
 * action. CExtGridCellDataSet takes its archive format, button handling and painting from
 * CExtGridCellImages and changes the hint through the virtual HintText, which OnPaintText calls.
 * Copying goes through Assign in all three: Clone creates an object of its own class and assigns
 * itself to it. Assign resets the class's own fields when the source is of another kind.
 */
#include "sheet/GridCellImages.h"

IMPLEMENT_SERIAL(CExtGridCellImages, CExtGridCellFile, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtGridCellDataSet, CExtGridCellImages, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtGridCellURL, CExtGridCellFile, VERSIONABLE_SCHEMA | 1)

CExtGridCellImages::~CExtGridCellImages() = default;

void CExtGridCellImages::Serialize(CArchive& ar)
{
    CExtGridCellFile::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strText << m_dwValue;
        return;
    }
    // The read order must match the write order above. Reading into locals first leaves m_strText
    // and m_dwValue as they were if the archive throws partway.
    CString text;
    DWORD value = 0;
    ar >> text >> value;
    m_strText = text;
    m_dwValue = value;
}

void CExtGridCellImages::Assign(const CExtGridCell& other)
{
    CExtGridCellFile::Assign(other);
    // A data set cell passes this cast too, since its class derives from this one. The reference
    // is copied as a bare pointer, so both cells then point at the same object.
    if (auto* images = dynamic_cast<const CExtGridCellImages*>(&other)) {
        m_strText = images->m_strText;
        m_pReference = images->m_pReference;
        m_dwValue = images->m_dwValue;
    } else {
        m_strText.Empty();
        m_pReference = nullptr;
        m_dwValue = 0;
    }
}

CExtGridCell* CExtGridCellImages::Clone() const
{
    // The caller receives a new object and has to delete it. Each derived class needs its own
    // Clone, or a copy would come out as the base type.
    auto* copy = new CExtGridCellImages;
    copy->Assign(*this);
    return copy;
}

bool CExtGridCellImages::OnButtonPressed(int buttonType)
{
    if (buttonType == 0)
        return true;
    // Calls the generic cell directly and so passes over the file cell's own button handling.
    return CExtGridCell::OnButtonPressed(buttonType);
}

CString CExtGridCellImages::HintText() const
{
    return CString(u"Click to add/remove files");
}

void CExtGridCellImages::OnPaintText(HDC dc, const RECT& rect, HFONT font, UINT textFlags) const
{
    if (rect.left >= rect.right || rect.top >= rect.bottom || !RectVisible(dc, &rect))
        return;
    COLORREF previousColor = SetTextColor(dc, RGB(192, 192, 192));
    HGDIOBJ previousFont = SelectObject(dc, font);
    // DrawTextW takes a writable rectangle and changes it under flags such as DT_CALCRECT, so it
    // gets a copy.
    RECT r = rect;
    DrawTextW(dc, HintText(), -1, &r, textFlags);
    SelectObject(dc, previousFont);
    SetTextColor(dc, previousColor);
}

CExtGridCellDataSet::~CExtGridCellDataSet() = default;

void CExtGridCellDataSet::Assign(const CExtGridCell& other)
{
    CExtGridCellFile::Assign(other);
    // A plain Images cell fails this cast and takes the reset branch, although it has a text and a
    // reference too.
    if (auto* set = dynamic_cast<const CExtGridCellDataSet*>(&other)) {
        m_strText = set->m_strText;
        m_pReference = set->m_pReference;
        m_pFirst = set->m_pFirst;
        m_pSecond = set->m_pSecond;
    } else {
        m_strText.Empty();
        m_pReference = nullptr;
        m_pFirst = nullptr;
        m_pSecond = nullptr;
    }
}

CExtGridCell* CExtGridCellDataSet::Clone() const
{
    auto* copy = new CExtGridCellDataSet;
    copy->Assign(*this);
    return copy;
}

CString CExtGridCellDataSet::HintText() const
{
    return CString(u"Click to modify this property");
}

CExtGridCellURL::~CExtGridCellURL() = default;

void CExtGridCellURL::Serialize(CArchive& ar)
{
    CExtGridCellFile::Serialize(ar);
}

void CExtGridCellURL::Assign(const CExtGridCell& other)
{
    CExtGridCellFile::Assign(other);
    auto* url = dynamic_cast<const CExtGridCellURL*>(&other);
    m_pReference = url ? url->m_pReference : nullptr;
}

CExtGridCell* CExtGridCellURL::Clone() const
{
    auto* copy = new CExtGridCellURL;
    copy->Assign(*this);
    return copy;
}

bool CExtGridCellURL::OnButtonPressed(int buttonType)
{
    if (buttonType == 0)
        return true;
    return CExtGridCell::OnButtonPressed(buttonType);
}
