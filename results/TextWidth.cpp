// Text measuring for the style rules: the face that fontconfig substitutes for the name, sized
// in pixels, advances summed as whole pixels the way GDI lays out a line.
#include "SummaryText.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace {

// File and face index that fontconfig chooses for a family name; empty when none.
std::string MatchFontFile(const CString& face, int* index)
{
    std::string file;
    const std::string family = face.ToUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(font, FC_INDEX, 0, index) != FcResultMatch)
            *index = 0;
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return file;
}

} // namespace

int MeasureTextWidth(const CString& face, int height, const CString& text)
{
    int index = 0;
    const std::string file = MatchFontFile(face, &index);
    if (file.empty())
        return 0;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return 0;
    int width = 0;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &ftFace) == 0) {
        // A negative height is the character height; a positive one the cell height, which
        // FreeType's pixel size approximates well enough for a column width.
        const FT_UInt pixels = FT_UInt(height < 0 ? -height : height);
        if (pixels > 0 && FT_Set_Pixel_Sizes(ftFace, 0, pixels) == 0) {
            for (int i = 0; i < text.GetLength(); ++i) {
                const FT_UInt glyph = FT_Get_Char_Index(ftFace, FT_ULong(text[i]));
                if (FT_Load_Glyph(ftFace, glyph, FT_LOAD_DEFAULT) == 0)
                    width += int((ftFace->glyph->advance.x + 32) >> 6);
            }
        }
        FT_Done_Face(ftFace);
    }
    FT_Done_FreeType(library);
    return width;
}
