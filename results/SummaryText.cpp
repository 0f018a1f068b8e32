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
