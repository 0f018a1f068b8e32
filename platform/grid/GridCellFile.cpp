#include "grid/GridCellFile.h"

IMPLEMENT_SERIAL(CExtGridCellFile, CExtGridCell, VERSIONABLE_SCHEMA | 1)

CExtGridCellFile::~CExtGridCellFile() = default;

bool CExtGridCellFile::TextApply(const CString& text)
{
    m_strPath = text;
    return true;
}

bool CExtGridCellFile::OnButtonPressed(int buttonType)
{
    return CExtGridCell::OnButtonPressed(buttonType);
}

void CExtGridCellFile::Assign(const CExtGridCell& other)
{
    CExtGridCell::Assign(other);
    if (auto* cell = dynamic_cast<const CExtGridCellFile*>(&other))
        m_strPath = cell->m_strPath;
}

void CExtGridCellFile::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strPath;
    else {
        CString path;
        ar >> path;
        m_strPath = path;
    }
}
