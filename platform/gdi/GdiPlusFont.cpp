// GDI+ stand-in: private font collections, font families, fonts and string formats.
#include "core/CString.h"
#include "core/DesktopFonts.h"
#include "gdi/GdiPlusObjects.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <new>

using vmx::gdiplus::Face;
using vmx::gdiplus::FaceRef;

namespace {

bool SameNameNoCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return VmxToLowerAscii(x) == VmxToLowerAscii(y);
           });
}

void AddFaces(std::vector<std::unique_ptr<GpFontFamily>>& families, const std::vector<FaceRef>& faces,
              bool ownedByCollection)
{
    for (const FaceRef& face : faces) {
        auto found = std::find_if(families.begin(), families.end(),
                                  [&](const auto& family) { return SameNameNoCase(family->name, face->family); });
        if (found == families.end()) {
            auto family = std::make_unique<GpFontFamily>();
            family->name = face->family;
            family->ownedByCollection = ownedByCollection;
            families.push_back(std::move(family));
            found = families.end() - 1;
        }
        (*found)->faces.push_back(face);
    }
}

std::string FontconfigFile(FcPattern* font, int* index)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    if (FcPatternGetInteger(font, FC_INDEX, 0, index) != FcResultMatch)
        *index = 0;
    return reinterpret_cast<const char*>(file);
}

// Faces of the installed fonts whose family is `name`, without regard to case.
std::vector<FaceRef> SystemFaces(std::u16string_view name)
{
    VmxRegisterDesktopFonts();
    std::vector<FaceRef> faces;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    const std::string utf8 = CString(name).ToUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            int index = 0;
            const std::string file = FontconfigFile(set->fonts[i], &index);
            for (const FaceRef& face : vmx::gdiplus::OpenFontFile(file))
                if (face->face->face_index == index && SameNameNoCase(face->family, name))
                    faces.push_back(face);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}

std::vector<FaceRef> SansSerifFaces()
{
    std::vector<FaceRef> faces;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(nullptr, pattern, &result)) {
        int index = 0;
        const std::string file = FontconfigFile(font, &index);
        for (const FaceRef& face : vmx::gdiplus::OpenFontFile(file))
            if (face->face->face_index == index)
                faces.push_back(face);
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return faces;
}

GpStatus NewFamily(std::vector<FaceRef> faces, GpFontFamily** family)
{
    if (faces.empty())
        return FontFamilyNotFound;
    auto created = new (std::nothrow) GpFontFamily;
    if (!created)
        return OutOfMemory;
    created->name = faces.front()->family;
    created->faces = std::move(faces);
    *family = created;
    return Ok;
}

} // namespace

const Face* GpFontFamily::FaceFor(INT style) const
{
    const bool bold = (style & FontStyleBold) != 0, italic = (style & FontStyleItalic) != 0;
    const Face* regular = nullptr;
    for (const FaceRef& face : faces) {
        if (face->bold == bold && face->italic == italic)
            return face.get();
        if (!regular && !face->bold && !face->italic)
            regular = face.get();
    }
    if (regular)
        return regular;
    return faces.empty() ? nullptr : faces.front().get();
}

extern "C" {

GpStatus GdipNewPrivateFontCollection(GpFontCollection** collection)
{
    if (!collection)
        return InvalidParameter;
    *collection = new (std::nothrow) GpFontCollection;
    return *collection ? Ok : OutOfMemory;
}

GpStatus GdipDeletePrivateFontCollection(GpFontCollection** collection)
{
    if (!collection)
        return InvalidParameter;
    delete *collection;
    *collection = nullptr;
    return Ok;
}

GpStatus GdipPrivateAddFontFile(GpFontCollection* collection, const WCHAR* filename)
{
    if (!collection || !filename)
        return InvalidParameter;
    const std::vector<FaceRef> faces = vmx::gdiplus::OpenFontFile(CString(filename).ToUtf8());
    if (faces.empty())
        return FileNotFound;
    AddFaces(collection->families, faces, true);
    return Ok;
}

GpStatus GdipGetFontCollectionFamilyCount(GpFontCollection* collection, INT* numFound)
{
    if (!collection || !numFound)
        return InvalidParameter;
    *numFound = INT(collection->families.size());
    return Ok;
}

GpStatus GdipGetFontCollectionFamilyList(GpFontCollection* collection, INT numSought, GpFontFamily* families[],
                                         INT* numFound)
{
    if (!collection || !families || !numFound || numSought < 0)
        return InvalidParameter;
    INT n = 0;
    for (; n < numSought && size_t(n) < collection->families.size(); ++n)
        families[n] = collection->families[size_t(n)].get();
    *numFound = n;
    return Ok;
}

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family)
{
    if (!name || !family)
        return InvalidParameter;
    *family = nullptr;
    if (!collection)
        return NewFamily(SystemFaces(name), family);
    for (const auto& listed : collection->families)
        if (SameNameNoCase(listed->name, name))
            return NewFamily(listed->faces, family);
    return FontFamilyNotFound;
}

GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family)
{
    if (!family)
        return InvalidParameter;
    *family = nullptr;
    return NewFamily(SansSerifFaces(), family);
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family)
{
    if (!family)
        return InvalidParameter;
    if (!family->ownedByCollection)
        delete family;
    return Ok;
}

GpStatus GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE], LANGID language)
{
    if (!family || !name)
        return InvalidParameter;
    const size_t n = std::min(family->name.size(), size_t(LF_FACESIZE - 1));
    std::copy_n(family->name.begin(), n, name);
    name[n] = 0;
    return Ok;
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, INT unit, GpFont** font)
{
    if (!family || !font || !(emSize > 0) || unit == UnitDisplay)
        return InvalidParameter;
    auto created = new (std::nothrow) GpFont;
    if (!created)
        return OutOfMemory;
    created->family.name = family->name;
    created->family.faces = family->faces;
    created->size = emSize;
    created->style = style;
    created->unit = unit;
    *font = created;
    return Ok;
}

GpStatus GdipDeleteFont(GpFont* font)
{
    if (!font)
        return InvalidParameter;
    delete font;
    return Ok;
}

GpStatus GdipGetFontSize(GpFont* font, REAL* size)
{
    if (!font || !size)
        return InvalidParameter;
    *size = font->size;
    return Ok;
}

GpStatus GdipGetFontStyle(GpFont* font, INT* style)
{
    if (!font || !style)
        return InvalidParameter;
    *style = font->style;
    return Ok;
}

GpStatus GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format)
{
    if (!format)
        return InvalidParameter;
    auto created = new (std::nothrow) GpStringFormat;
    if (!created)
        return OutOfMemory;
    created->flags = formatAttributes;
    created->language = language;
    *format = created;
    return Ok;
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format)
{
    if (!format)
        return InvalidParameter;
    delete format;
    return Ok;
}

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align)
{
    if (!format || align < StringAlignmentNear || align > StringAlignmentFar)
        return InvalidParameter;
    format->align = align;
    return Ok;
}

GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align)
{
    if (!format || align < StringAlignmentNear || align > StringAlignmentFar)
        return InvalidParameter;
    format->lineAlign = align;
    return Ok;
}

} // extern "C"
