#include "gdi/FontEnumeration.h"

#include "core/DesktopFonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <mutex>
#include <string>

namespace {

std::string FcText(FcPattern* p, const char* object)
{
    FcChar8* v = nullptr;
    return FcPatternGetString(p, object, 0, &v) == FcResultMatch && v ? reinterpret_cast<char*>(v) : "";
}

bool HasSymbolCharMap(FT_Library library, const std::string& file, int index)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0)
        return false;
    bool symbol = false;
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL)
            symbol = true;
    FT_Done_Face(face);
    return symbol;
}

const VmxFontFamily* FindFamily(const std::vector<VmxFontFamily>& families, const CString& face)
{
    for (const VmxFontFamily& f : families)
        if (f.face.CompareNoCase(face) == 0)
            return &f;
    return nullptr;
}

// A desktop face without a font of its own is listed under its name, as the family that stands
// in for it, when there is one: the lists offer "Arial" where Liberation Sans draws it.
void AddDesktopFaces(std::vector<VmxFontFamily>& families)
{
    for (const VmxDesktopFace& desktop : VmxDesktopFaces()) {
        const CString face = CString::FromUtf8(desktop.face);
        if (FindFamily(families, face))
            continue;
        const std::string standIn = VmxDesktopFaceStandIn(desktop);
        if (const VmxFontFamily* family = standIn.empty() ? nullptr : FindFamily(families, CString::FromUtf8(standIn)))
            families.push_back({face, family->type, family->charSet});
    }
}

std::vector<VmxFontFamily> ListFamilies()
{
    VmxRegisterDesktopFonts();
    std::vector<VmxFontFamily> families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Fontconfig lists fonts in no fixed order: sort by file so every run enumerates alike.
    std::vector<FcPattern*> fonts;
    for (int i = 0; set && i < set->nfont; ++i)
        fonts.push_back(set->fonts[i]);
    std::stable_sort(fonts.begin(), fonts.end(),
                     [](FcPattern* a, FcPattern* b) { return FcText(a, FC_FILE) < FcText(b, FC_FILE); });
    for (FcPattern* font : fonts) {
        CString face = CString::FromUtf8(FcText(font, FC_FAMILY));
        if (face.IsEmpty() || face.GetLength() >= LF_FACESIZE)
            continue;
        if (std::any_of(families.begin(), families.end(), [&](const VmxFontFamily& f) { return f.face == face; }))
            continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        bool trueType = FcText(font, FC_FONTFORMAT) == "TrueType";
        bool symbol = library && HasSymbolCharMap(library, FcText(font, FC_FILE), index);
        families.push_back(
            {face, DWORD(trueType ? TRUETYPE_FONTTYPE : 0), BYTE(symbol ? SYMBOL_CHARSET : ANSI_CHARSET)});
    }
    if (library)
        FT_Done_FreeType(library);
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    AddDesktopFaces(families);
    return families;
}

} // namespace

const std::vector<VmxFontFamily>& VmxFontFamilies()
{
    static std::once_flag once;
    static std::vector<VmxFontFamily>* families = nullptr;
    std::call_once(once, [] { families = new std::vector<VmxFontFamily>(ListFamilies()); });
    return *families;
}

int EnumFontsW(HDC, LPCWSTR faceName, FONTENUMPROCW proc, LPARAM data)
{
    if (!proc)
        return 0;
    int result = 1;
    for (const VmxFontFamily& family : VmxFontFamilies()) {
        if (faceName && family.face.CompareNoCase(faceName) != 0)
            continue;
        LOGFONTW lf{};
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = family.charSet;
        lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
        for (int i = 0; i < family.face.GetLength(); ++i)
            lf.lfFaceName[i] = family.face[i];
        TEXTMETRICW tm{};
        tm.tmWeight = FW_NORMAL;
        tm.tmCharSet = family.charSet;
        tm.tmPitchAndFamily = lf.lfPitchAndFamily;
        result = proc(&lf, &tm, family.type, data);
        if (result == 0)
            break;
    }
    return result;
}
