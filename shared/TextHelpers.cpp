#include "Helpers.h"

#include <string>

CString PointsToPixels(int points)
{
    // CSS pixels are 4/3 of a point; the table keeps the sizes that browsers render well.
    struct Row {
        int upTo;
        const char16_t* pixels;
    };
    static const Row rows[] = {
        {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},  {10, u"13"}, {11, u"15"},
        {12, u"16"}, {14, u"19"}, {16, u"21"}, {18, u"24"}, {20, u"27"}, {22, u"29"},
        {24, u"32"}, {26, u"35"}, {28, u"37"}, {36, u"48"}, {48, u"64"}, {72, u"96"},
    };
    for (const Row& row : rows)
        if (points <= row.upTo)
            return CString(row.pixels);
    // Larger sizes keep growing by the same rule, rounded to whole pixels.
    return IntToString((4LL * points + 1) / 3);
}

CString RGB2String(COLORREF color)
{
    CString s;
    s.Format(u"#%02X%02X%02X", int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)));
    return s;
}

CString ExtractSubString(const CString& text, int index, WCHAR separator)
{
    CString field;
    AfxExtractSubString(field, text, index, separator);
    return field;
}

CString IntToString(std::int64_t n)
{
    const std::string digits = std::to_string(n);
    return CString(std::u16string(digits.begin(), digits.end()));
}
