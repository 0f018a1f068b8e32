// Inside the device-context layer: the face that draws a LOGFONT (matched through fontconfig)
// and its whole-pixel metrics. Every call runs under the platform's FreeType lock.
#pragma once
#include "gdi/Font.h"
#include "gdi/GdiPlusFace.h"

#include <map>
#include <memory>

namespace vmx::gdi {

struct MatchedFont {
    gdiplus::FaceRef face; // null when no font file could be opened: text then draws nothing
    double em = 0;         // pixels per em
    int ascent = 0, descent = 0, height = 0, internalLeading = 0;
    int aveCharWidth = 0, maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false, underline = false, strikeOut = false;
    bool synthBold = false, synthItalic = false;
    double angle = 0;                                // escapement, radians counter-clockwise
    int underlineOffset = 1, underlineThickness = 1; // below the baseline, pixels
    mutable std::map<char32_t, int> advances;
};

// The matched font of a font object (matched once, kept with the object).
std::shared_ptr<const MatchedFont> MatchFont(const Font& font);
// The whole-pixel advance of a character (hinted, no kerning).
int Advance(const MatchedFont& font, char32_t ch);
// Sets the face's size for drawing this font. Call under the FreeType lock.
void SizeFace(const MatchedFont& font);

} // namespace vmx::gdi
