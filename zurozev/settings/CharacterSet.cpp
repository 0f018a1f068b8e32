#include "CharacterSet.h"

#include "Helpers.h"
#include "ReviewHelpers.h"

namespace {
constexpr int kCount = 28;
}

// GB18030 shares GB2312's page 936, and ISO-8859-1 is page 0, the ANSI code page of the machine
// that publishes.
const char16_t* const CCharacterSet::s_names[kCount] = {
    u"Arabic (ISO-8859-6)",
    u"Arabic (Windows-1256)",
    u"Baltic (Windows-1257)",
    u"Central European (ISO-8859-2)",
    u"Central European (Windows-1250)",
    u"Chinese Simplified (GB18030)",
    u"Chinese Simplified (GB2312)",
    u"Chinese Traditional (BIG5)",
    u"Cyrillic (ISO-8859-5)",
    u"Cyrillic (Windows-1251)",
    u"Cyrillic (KOI8-R)",
    u"Greek (ISO-8859-7)",
    u"Greek (Windows-1253)",
    u"Hebrew (ISO-8859-8)",
    u"Hebrew (Windows-1255)",
    u"Japanese (EUC-JP)",
    u"Japanese (ISO-2022-JP)",
    u"Japanese (SHIFT_JIS)",
    u"Korean (KSC5601)",
    u"Korean (EUC-KR)",
    u"Thai (Windows-874)",
    u"Turkish (ISO-8859-9)",
    u"Turkish (Windows-1254)",
    u"Unicode (UTF-8)",
    u"US (US-ASCII)",
    u"US/Western European (ISO-8859-1)",
    u"US/Western European (Windows-1252)",
    u"Vietnamese (Windows-1258)",
};

const int CCharacterSet::s_codePages[kCount] = {
    28596, 1256,  1257,  28592, 1250, 936,   936, 950,   28595, 1251,  20866, 28597, 1253, 28598,
    1255,  51932, 50220, 932,   949,  51949, 874, 28599, 1254,  65001, 20127, 0,     1252, 1258,
};

int CCharacterSet::GetCount() const
{
    return kCount;
}

// Indexes outside the table give an empty text rather than reading past it.
CString CCharacterSet::GetName(int index) const
{
    return index >= 0 && index < kCount ? CString(s_names[index]) : CString();
}

CString CCharacterSet::GetCharset(int index) const
{
    return GetTextInParentheses(GetName(index));
}

int CCharacterSet::GetCodePage(const CString& charset) const
{
    for (int i = 0; i < kCount; ++i)
        if (GetCharset(i).CompareNoCase(charset) == 0)
            return s_codePages[i];
    return 0;
}
