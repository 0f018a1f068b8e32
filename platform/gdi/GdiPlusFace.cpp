// FreeType faces shared by the GDI+ stand-in and the font-resource query.
#include "gdi/GdiPlusFace.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

namespace vmx::gdiplus {

namespace {

FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0)
            created = nullptr;
        return created;
    }();
    return library;
}

std::u16string DecodeName(const FT_SfntName& name)
{
    std::u16string text;
    if (name.platform_id == TT_PLATFORM_MICROSOFT || name.platform_id == TT_PLATFORM_APPLE_UNICODE) {
        for (FT_UInt i = 0; i + 1 < name.string_len; i += 2)
            text += char16_t((name.string[i] << 8) | name.string[i + 1]);
    } else {
        // Mac Roman: its ASCII half is all that font names use in practice.
        for (FT_UInt i = 0; i < name.string_len; ++i)
            text += name.string[i] < 0x80 ? char16_t(name.string[i]) : u'?';
    }
    return text;
}

// Lower is better; -1 when the entry cannot be decoded.
int NameRank(const FT_SfntName& name)
{
    switch (name.platform_id) {
    case TT_PLATFORM_MICROSOFT:
        if (name.encoding_id != TT_MS_ID_UNICODE_CS && name.encoding_id != TT_MS_ID_UCS_4 &&
            name.encoding_id != TT_MS_ID_SYMBOL_CS)
            return -1;
        return name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES ? 0 : 1;
    case TT_PLATFORM_APPLE_UNICODE: return 2;
    case TT_PLATFORM_MACINTOSH: return name.encoding_id == TT_MAC_ID_ROMAN ? 3 : -1;
    default: return -1;
    }
}

} // namespace

std::recursive_mutex& FreeTypeMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

Face::~Face()
{
    std::lock_guard<std::recursive_mutex> lock(FreeTypeMutex());
    FT_Done_Face(face);
}

std::u16string ReadFontName(FT_Face face, unsigned nameId)
{
    std::u16string best;
    int bestRank = 99;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId)
            continue;
        const int rank = NameRank(name);
        if (rank >= 0 && rank < bestRank) {
            std::u16string text = DecodeName(name);
            if (!text.empty()) {
                best = std::move(text);
                bestRank = rank;
            }
        }
    }
    return best;
}

std::vector<FaceRef> OpenFontFile(const std::string& path)
{
    std::vector<FaceRef> faces;
    std::lock_guard<std::recursive_mutex> lock(FreeTypeMutex());
    FT_Library library = Library();
    if (!library)
        return faces;
    FT_Long count = 1;
    for (FT_Long index = 0; index < count; ++index) {
        FT_Face ftFace = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &ftFace) != 0)
            break;
        count = ftFace->num_faces;
        if (!FT_IS_SCALABLE(ftFace)) {
            FT_Done_Face(ftFace);
            continue;
        }
        auto face = std::make_shared<Face>();
        face->face = ftFace;
        face->family = ReadFontName(ftFace, TT_NAME_ID_FONT_FAMILY);
        if (face->family.empty() && ftFace->family_name)
            for (const char* p = ftFace->family_name; *p; ++p)
                face->family += char16_t(static_cast<unsigned char>(*p));
        face->bold = (ftFace->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        face->italic = (ftFace->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        faces.push_back(std::move(face));
    }
    return faces;
}

} // namespace vmx::gdiplus
