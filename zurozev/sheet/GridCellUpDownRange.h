// CExtGridCellUpDownRange: the spin cell with limits. Its arrows are enabled only while a step
// stays within m_nMin..m_nMax; a value typed into the cell is not limited.
#pragma once
#include "grid/GridCellNumber.h"

class CExtGridCellUpDownRange : public CExtGridCellUpDown {
    DECLARE_SERIAL(CExtGridCellUpDownRange)
public:
    // Value 0 as a 32-bit integer, limits 0..99.
    CExtGridCellUpDownRange();
    ~CExtGridCellUpDownRange() override;

    // The spin cell's archive, then m_nMin and m_nMax as 32-bit ints, both ways.
    void Serialize(CArchive& ar) override;
    // The number cell's assignment, then the limits when the other cell has limits too.
    void Assign(const CExtGridCell& other) override;
    CExtGridCell* Clone() const override;

    bool CanIncrement() const override; // value < m_nMax
    bool CanDecrement() const override; // value > m_nMin

    int m_nMin;
    int m_nMax;
};
