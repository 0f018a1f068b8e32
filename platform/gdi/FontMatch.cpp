// Matching a LOGFONT to a font file through fontconfig (application fonts included) and working
// out the Windows metrics: a negative height is the em size, a positive one the cell height
// (the face's Windows ascent plus descent).
#include "gdi/FontMatch.h"

#include "core/CString.h"
#include "core/DesktopFonts.h"
#include "gdi/Dc.h"

#include <fontconfig/fontconfig.h>
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H

#include <cmath>
#include <filesystem>
#include <cstring>
#include <mutex>

namespace vmx::gdi {

namespace {

std::vector<gdiplus::FaceRef> FacesOf(const std::string& file)
{
    static std::map<std::string, std::vector<gdiplus::FaceRef>> cache;
    auto it = cache.find(file);
    if (it == cache.end())
        it = cache.emplace(file, gdiplus::OpenFontFile(file)).first;
    return it->second;
}

gdiplus::FaceRef FindFace(const LOGFONTW& lf)
{
    VmxRegisterDesktopFonts();
    std::u16string name;
    for (int i = 0; i < LF_FACESIZE - 1 && lf.lfFaceName[i]; ++i)
        name += lf.lfFaceName[i];
    const std::string family = CString(name).ToUtf8();
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const int weight = lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL;
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    std::string file;
    int index = 0;
    if (FcPattern* font = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    if (file.empty())
        return nullptr;
    auto faces = FacesOf(file);
    if (faces.empty())
        return nullptr;
    return faces[size_t(index) < faces.size() ? size_t(index) : 0];
}

} // namespace

void SizeFace(const MatchedFont& font)
{
    FT_Set_Char_Size(font.face->face, 0, FT_F26Dot6(std::lround(font.em * 64)), 72, 72);
}

std::shared_ptr<const MatchedFont> MatchFont(const Font& font)
{
    std::lock_guard<std::recursive_mutex> lock(gdiplus::FreeTypeMutex());
    if (font.matched)
        return font.matched;
    auto m = std::make_shared<MatchedFont>();
    const LOGFONTW& lf = font.lf;
    m->face = FindFace(lf);
    m->weight = lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL;
    m->italic = lf.lfItalic != 0;
    m->underline = lf.lfUnderline != 0;
    m->strikeOut = lf.lfStrikeOut != 0;
    m->angle = lf.lfEscapement / 10.0 * M_PI / 180.0;
    if (m->face) {
        FT_Face face = m->face->face;
        double upem = face->units_per_EM ? face->units_per_EM : 2048;
        double winAscent = face->ascender, winDescent = -face->descender;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
            winAscent = os2->usWinAscent;
            winDescent = os2->usWinDescent;
            m->aveCharWidth = int(os2->xAvgCharWidth);
        }
        const double cellUnits = winAscent + winDescent;
        // Height 0 asks for the default size: a 16-pixel cell, as the system font has.
        const int h = lf.lfHeight == 0 ? 16 : int(lf.lfHeight);
        if (h > 0) {
            m->em = h * upem / cellUnits;
            m->ascent = int(std::lround(winAscent * h / cellUnits));
            m->descent = h - m->ascent;
        } else {
            m->em = -double(h);
            m->ascent = int(std::lround(winAscent * m->em / upem));
            m->descent = int(std::lround(winDescent * m->em / upem));
        }
        m->height = m->ascent + m->descent;
        m->internalLeading = std::max(0, m->height - int(std::lround(m->em)));
        m->aveCharWidth = int(std::lround(m->aveCharWidth * m->em / upem));
        m->maxCharWidth = int(std::lround((face->bbox.xMax - face->bbox.xMin) * m->em / upem));
        m->underlineOffset = std::max(1, int(std::lround(-face->underline_position * m->em / upem)));
        m->underlineThickness = std::max(1, int(std::lround(face->underline_thickness * m->em / upem)));
        m->synthBold = m->weight >= FW_SEMIBOLD && !m->face->bold;
        m->synthItalic = m->italic && !m->face->italic;
    }
    font.matched = m;
    return m;
}

int Advance(const MatchedFont& font, char32_t ch)
{
    std::lock_guard<std::recursive_mutex> lock(gdiplus::FreeTypeMutex());
    auto it = font.advances.find(ch);
    if (it != font.advances.end())
        return it->second;
    int advance = 0;
    if (font.face) {
        FT_Face face = font.face->face;
        SizeFace(font);
        FT_Set_Transform(face, nullptr, nullptr);
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
            advance = int((face->glyph->advance.x + 32) >> 6);
        if (font.synthBold)
            advance += 1;
    }
    font.advances.emplace(ch, advance);
    return advance;
}

} // namespace vmx::gdi

BOOL VmxAddApplicationFonts(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(vmx::gdiplus::FreeTypeMutex());
    if (!path)
        return FALSE;
    const auto* p = reinterpret_cast<const FcChar8*>(path);
    std::error_code ec;
    // fontconfig's folder call answers true for a plain file without adding it.
    if (std::filesystem::is_directory(path, ec))
        return FcConfigAppFontAddDir(nullptr, p);
    return std::filesystem::is_regular_file(path, ec) && FcConfigAppFontAddFile(nullptr, p);
}

int vmx::gdi::Font::Describe(int size, void* buffer) const
{
    return vmx::gdi::CopyDescription(lf, size, buffer);
}

void vmx::gdi::SetFaceName(LOGFONTW& lf, std::u16string_view face)
{
    size_t i = 0;
    for (; i < LF_FACESIZE - 1 && i < face.size(); ++i)
        lf.lfFaceName[i] = face[i];
    for (; i < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = 0;
}

HFONT CreateFontIndirectW(const LOGFONTW* lf)
{
    if (!lf)
        return nullptr;
    auto font = std::make_unique<vmx::gdi::Font>();
    font->lf = *lf;
    font->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(vmx::gdi::Add(std::move(font)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = BYTE(italic);
    lf.lfUnderline = BYTE(underline);
    lf.lfStrikeOut = BYTE(strikeOut);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    vmx::gdi::SetFaceName(lf, face ? std::u16string_view(face) : std::u16string_view());
    return CreateFontIndirectW(&lf);
}
