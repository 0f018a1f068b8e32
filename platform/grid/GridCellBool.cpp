/*
 * Turns one checked flag into text, a copy or an archived int, with the base class handling the
 * style first each time.
 */
#include "grid/GridCellBool.h"

IMPLEMENT_SERIAL(CExtGridCellBool, CExtGridCell, VERSIONABLE_SCHEMA | 1)

CExtGridCellBool::~CExtGridCellBool() = default;

CString CExtGridCellBool::TextGet() const
{
    return CString(m_bChecked ? u"True" : u"False");
}

void CExtGridCellBool::Assign(const CExtGridCell& other)
{
    CExtGridCell::Assign(other);
    if (auto* box = dynamic_cast<const CExtGridCellBool*>(&other))
        m_bChecked = box->m_bChecked;
}

void CExtGridCellBool::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int(m_bChecked ? 1 : 0);
        return;
    }
    int state = 0;
    ar >> state;
    // Any nonzero number read counts as checked.
    m_bChecked = state != 0;
}
