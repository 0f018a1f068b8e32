#include "grid/GridCellNumber.h"

#include <climits>

IMPLEMENT_SERIAL(CExtGridCellNumber, CExtGridCell, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtGridCellUpDown, CExtGridCellNumber, VERSIONABLE_SCHEMA | 1)

CExtGridCellNumber::~CExtGridCellNumber() = default;

void CExtGridCellNumber::ValueSet(LONG value)
{
    m_vt = VT_I4;
    m_lVal = value;
}

CString CExtGridCellNumber::TextGet() const
{
    CString text;
    if (m_vt == VT_I4)
        text.Format(u"%d", int(m_lVal));
    return text;
}

bool VmxParseWholeNumber(const CString& text, LONG& value)
{
    const std::u16string& s = text.str();
    size_t i = 0;
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (i < s.size() && blank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    long long n = 0;
    size_t digits = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++digits) {
        n = n * 10 + (s[i] - u'0');
        if (n > 1LL + INT_MAX)
            return false;
    }
    while (i < s.size() && blank(s[i]))
        ++i;
    if (digits == 0 || i != s.size())
        return false;
    if (negative)
        n = -n;
    if (n < INT_MIN || n > INT_MAX)
        return false;
    value = LONG(n);
    return true;
}

bool CExtGridCellNumber::TextApply(const CString& text)
{
    LONG value = 0;
    if (!VmxParseWholeNumber(text, value))
        return false;
    ValueSet(value);
    return true;
}

void CExtGridCellNumber::Assign(const CExtGridCell& other)
{
    CExtGridCell::Assign(other);
    if (auto* number = dynamic_cast<const CExtGridCellNumber*>(&other)) {
        m_vt = number->m_vt;
        m_lVal = number->m_lVal;
    }
}

void CExtGridCellNumber::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        ar << WORD(m_vt);
        if (m_vt == VT_I4)
            ar << int(m_lVal);
        return;
    }
    WORD vt = 0;
    ar >> vt;
    if (vt != VT_EMPTY && vt != VT_I4)
        AfxThrowArchiveException(CArchiveException::badSchema);
    int value = 0;
    if (vt == VT_I4)
        ar >> value;
    m_vt = vt;
    m_lVal = value;
}

CExtGridCellUpDown::~CExtGridCellUpDown() = default;

bool CExtGridCellUpDown::CanIncrement() const
{
    return true;
}

bool CExtGridCellUpDown::CanDecrement() const
{
    return true;
}

bool CExtGridCellUpDown::Step(int direction)
{
    if (direction > 0) {
        if (!CanIncrement() || ValueGet() == INT_MAX)
            return false;
        ValueSet(ValueGet() + 1);
        return true;
    }
    if (direction < 0) {
        if (!CanDecrement() || ValueGet() == INT_MIN)
            return false;
        ValueSet(ValueGet() - 1);
        return true;
    }
    return false;
}
