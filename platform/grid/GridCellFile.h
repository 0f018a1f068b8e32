// CExtGridCellFile: a cell that holds a file path and has a browse button (button type 0). It
// is the base of cells that keep other things behind such a button.
#pragma once
#include "grid/GridCell.h"

class VMX_EXPORT CExtGridCellFile : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellFile)
public:
    CExtGridCellFile() = default;
    ~CExtGridCellFile() override;

    const CString& PathGet() const { return m_strPath; }
    void PathSet(const CString& path) { m_strPath = path; }

    CString TextGet() const override { return m_strPath; }
    bool TextApply(const CString& text) override;
    bool HasTextEditor() const override { return true; }

    // Type 0 is the browse button. This platform has no file-open dialog, so it reports the
    // press as not handled and the path stays; other types are not the file cell's.
    bool OnButtonPressed(int buttonType) override;

    // From another file cell its path; from any other cell the path stays.
    void Assign(const CExtGridCell& other) override;
    // The style, then the path.
    void Serialize(CArchive& ar) override;

private:
    CString m_strPath;
};
