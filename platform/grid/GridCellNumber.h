// CExtGridCellNumber: a cell that holds a whole number as a variant (VT_I4) or nothing
// (VT_EMPTY), and CExtGridCellUpDown, the number cell with spin arrows. Before the grid
// enables or performs a step it asks the cell whether its up and down arrows are enabled.
#pragma once
#include "grid/GridCell.h"

using VARTYPE = WORD;
#define VT_EMPTY 0
#define VT_I4 3

class VMX_EXPORT CExtGridCellNumber : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellNumber)
public:
    CExtGridCellNumber() = default;
    ~CExtGridCellNumber() override;

    VARTYPE ValueType() const { return m_vt; }
    // The 32-bit value; 0 while the cell holds nothing.
    LONG ValueGet() const { return m_vt == VT_I4 ? m_lVal : 0; }
    void ValueSet(LONG value);

    // Decimal text; empty while the cell holds nothing.
    CString TextGet() const override;
    // Takes a decimal whole number in the 32-bit range, with an optional sign and blanks
    // around it; any other text is refused.
    bool TextApply(const CString& text) override;
    bool HasTextEditor() const override { return true; }

    // From another number cell its value; from any other cell the value stays.
    void Assign(const CExtGridCell& other) override;
    // The style, the variant type (16 bits), then the value as a 32-bit int when it is VT_I4.
    void Serialize(CArchive& ar) override;

protected:
    VARTYPE m_vt = VT_EMPTY;
    LONG m_lVal = 0;
};

// Parses what TextApply takes; false for anything else.
VMX_EXPORT bool VmxParseWholeNumber(const CString& text, LONG& value);

class VMX_EXPORT CExtGridCellUpDown : public CExtGridCellNumber {
    DECLARE_SERIAL(CExtGridCellUpDown)
public:
    CExtGridCellUpDown() = default;
    ~CExtGridCellUpDown() override;

    // Whether the up and down arrows are enabled; the kit's spin cell has no limits.
    virtual bool CanIncrement() const;
    virtual bool CanDecrement() const;
    // One step of the arrows (+1 up, -1 down), performed only when the arrow is enabled and
    // the step stays in the 32-bit range. True when the value changed.
    bool Step(int direction);
};
