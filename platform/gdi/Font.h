// Font descriptions (LOGFONTW), font objects and the CFont wrapper. A font object keeps its
// description; the face that draws it is matched when a device context first needs it.
#pragma once
#include "gdi/GdiObject.h"

#include <string_view>

#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};

#define CLEARTYPE_NATURAL_QUALITY 6
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600

namespace vmx::gdi {

struct MatchedFont;

struct Font : Object {
    LOGFONTW lf{};
    mutable std::shared_ptr<const MatchedFont> matched; // filled on first use (FontMatch.cpp)
    int Describe(int size, void* buffer) const override;
    DWORD Type() const override { return OBJ_FONT; }
};

} // namespace vmx::gdi

namespace vmx::gdi {
// Copies a face name into the description, cut to LF_FACESIZE - 1 units, the rest zero.
void SetFaceName(LOGFONTW& lf, std::u16string_view face);
} // namespace vmx::gdi

// The face name is cut to LF_FACESIZE - 1 units and terminated.
HFONT CreateFontIndirectW(const LOGFONTW* lf);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face);

class CFont : public CGdiObject {
public:
    static constexpr DWORD kWrapperType = OBJ_FONT;
    DWORD WrapperType() const override { return kWrapperType; }
    BOOL CreateFontIndirect(const LOGFONTW* lf) { return Attach(::CreateFontIndirectW(lf)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCWSTR face)
    {
        return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
    }
    int GetLogFont(LOGFONTW* lf) const { return GetObject(int(sizeof(LOGFONTW)), lf); }
    static CFont* FromHandle(HFONT font) { return FromHandleAs<CFont>(font); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
