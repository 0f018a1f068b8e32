#include "SummaryText.h"

#include <cstdint>

void AddFontName(CStringArray& fonts, const CString& name)
{
    for (int i = 0; i < fonts.GetSize(); ++i)
        if (fonts[i] == name)
            return;
    fonts.Add(name);
}

int ScaleTo96Dpi(int height, int dpi)
{
    return dpi == 96 ? height : MulDiv(height, 96, dpi);
}

CString PhpSingleQuoted(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        char16_t c = text[i];
        if (c == u'\\' || c == u'\'')
            out += u'\\';
        out += c;
    }
    return out;
}

CString MySqlIdentifier(const CString& name)
{
    CString out = u"`";
    for (int i = 0; i < name.GetLength(); ++i) {
        out += name[i];
        if (name[i] == u'`')
            out += u'`';
    }
    out += u'`';
    return out;
}
