// Three cells on the kit's file cell that the plug-in registers but never creates: a list of
// images (CExtGridCellImages), a data set on it (CExtGridCellDataSet) and a link
// (CExtGridCellURL). None of them opens a file dialog from its browse button.
#pragma once
#include "grid/GridCellFile.h"

class CExtGridCellImages : public CExtGridCellFile {
    DECLARE_SERIAL(CExtGridCellImages)
public:
    CExtGridCellImages() = default;
    ~CExtGridCellImages() override;

    // The file cell's archive, the text, the 32-bit value; the reference is not stored.
    void Serialize(CArchive& ar) override;
    // The file cell's assignment; from another Images cell its text, reference and value, from
    // any other cell an empty text, null and 0.
    void Assign(const CExtGridCell& other) override;
    CExtGridCell* Clone() const override;
    // Type 0 (the browse button) does nothing; other types go to the generic handling.
    bool OnButtonPressed(int buttonType) override;
    // The hint the cell paints in place of its text.
    virtual CString HintText() const;
    // Paints the hint in light grey with the grid's font and flags, when the rectangle is not
    // empty and lies in the clip; the DC's text colour and font are restored.
    void OnPaintText(HDC dc, const RECT& rect, HFONT font, UINT textFlags) const override;
    CString PaintedText() const override { return HintText(); }

    CString m_strText;
    void* m_pReference = nullptr;
    DWORD m_dwValue = 0;
};

class CExtGridCellDataSet : public CExtGridCellImages {
    DECLARE_SERIAL(CExtGridCellDataSet)
public:
    CExtGridCellDataSet() = default;
    ~CExtGridCellDataSet() override;

    // The file cell's assignment; from another DataSet cell its text, reference and both
    // further values, otherwise empty, null, 0, 0. The Images value is not copied.
    void Assign(const CExtGridCell& other) override;
    CExtGridCell* Clone() const override;
    CString HintText() const override;

    void* m_pFirst = nullptr;
    void* m_pSecond = nullptr;
};

class CExtGridCellURL : public CExtGridCellFile {
    DECLARE_SERIAL(CExtGridCellURL)
public:
    CExtGridCellURL() = default;
    ~CExtGridCellURL() override;

    // The file cell's archive only.
    void Serialize(CArchive& ar) override;
    // The file cell's assignment; from another URL cell its reference, otherwise null.
    void Assign(const CExtGridCell& other) override;
    CExtGridCell* Clone() const override;
    bool OnButtonPressed(int buttonType) override;

    void* m_pReference = nullptr;
};
