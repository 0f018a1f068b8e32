/*
 * Adds a lower and an upper limit to the spin cell, saved and copied after the base cell's own
 * data and consulted when the arrows are enabled.
 */
#include "sheet/GridCellUpDownRange.h"

IMPLEMENT_SERIAL(CExtGridCellUpDownRange, CExtGridCellUpDown, VERSIONABLE_SCHEMA | 1)

CExtGridCellUpDownRange::CExtGridCellUpDownRange() : m_nMin(0), m_nMax(99)
{
    ValueSet(0);
}

CExtGridCellUpDownRange::~CExtGridCellUpDownRange() = default;

void CExtGridCellUpDownRange::Serialize(CArchive& ar)
{
    CExtGridCellUpDown::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nMin << m_nMax;
        return;
    }
    // Must be read in the order written, minimum first.
    int low = 0, high = 0;
    ar >> low >> high;
    m_nMin = low;
    m_nMax = high;
}

void CExtGridCellUpDownRange::Assign(const CExtGridCell& other)
{
    CExtGridCellUpDown::Assign(other);
    // A source without limits changes the value but leaves this cell's limits alone.
    if (auto* range = dynamic_cast<const CExtGridCellUpDownRange*>(&other)) {
        m_nMin = range->m_nMin;
        m_nMax = range->m_nMax;
    }
}

CExtGridCell* CExtGridCellUpDownRange::Clone() const
{
    auto* copy = new CExtGridCellUpDownRange;
    copy->Assign(*this);
    return copy;
}

bool CExtGridCellUpDownRange::CanIncrement() const
{
    // With the default limits 0..99, 98 may still step up and 99 may not.
    return ValueGet() < m_nMax;
}

bool CExtGridCellUpDownRange::CanDecrement() const
{
    return ValueGet() > m_nMin;
}
