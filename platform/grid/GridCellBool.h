// CExtGridCellBool: the check-box cell. A person toggles it by clicking its box or pressing the
// space bar on its row; it has no text editor.
#pragma once
#include "grid/GridCell.h"

class VMX_EXPORT CExtGridCellBool : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellBool)
public:
    CExtGridCellBool() = default;
    ~CExtGridCellBool() override;

    bool GetCheck() const { return m_bChecked; }
    void SetCheck(bool checked) { m_bChecked = checked; }

    // "True" or "False".
    CString TextGet() const override;
    // From another check-box cell its state; from any other cell the state stays.
    void Assign(const CExtGridCell& other) override;
    // The style, then the state as a 32-bit int (1 checked, 0 not).
    void Serialize(CArchive& ar) override;

private:
    bool m_bChecked = false;
};
