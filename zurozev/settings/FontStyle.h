// CFontStyle: the style record of one visual element of the review page (colours, face, size
// and the bold, italic and underline flags). Archivable run-time class "CFontStyle", schema 1.
#pragma once
#include "core/CString.h"
#include "core/Object.h"

class CFontStyle : public CObject {
    DECLARE_SERIAL(CFontStyle)
public:
    CFontStyle();
    ~CFontStyle() override;
    CFontStyle(const CFontStyle& other);
    CFontStyle& operator=(const CFontStyle& other);

    // Writes or reads the eight members in declaration order (no class information).
    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump() const override {}

    COLORREF m_crText;
    COLORREF m_crBack; // 0xFFFFFFFF: no background
    COLORREF m_crBorder;
    CString m_strFontName;
    int m_nFontSize; // points
    BOOL m_bBold;
    BOOL m_bItalic;
    BOOL m_bUnderline;
};
