#include "FontStyle.h"

IMPLEMENT_SERIAL(CFontStyle, CObject, 1)

CFontStyle::CFontStyle()
    : m_crText(0x000000), m_crBack(0xFFFFFFFF), m_crBorder(0xFFFFFF), m_strFontName(u"Tahoma"), m_nFontSize(12),
      m_bBold(FALSE), m_bItalic(FALSE), m_bUnderline(FALSE)
{
}

CFontStyle::~CFontStyle() = default;

CFontStyle::CFontStyle(const CFontStyle& other) : CObject()
{
    *this = other;
}

CFontStyle& CFontStyle::operator=(const CFontStyle& other)
{
    if (this == &other)
        return *this;
    m_crText = other.m_crText;
    m_crBack = other.m_crBack;
    m_crBorder = other.m_crBorder;
    m_strFontName = other.m_strFontName;
    m_nFontSize = other.m_nFontSize;
    m_bBold = other.m_bBold;
    m_bItalic = other.m_bItalic;
    m_bUnderline = other.m_bUnderline;
    return *this;
}
