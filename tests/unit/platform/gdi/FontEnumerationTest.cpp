// EnumFontsW over the machine's fonts: one call per family, with its type, until told to stop.
#include "gdi/FontEnumeration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen {
    std::vector<std::u16string> faces;
    std::vector<DWORD> types;
    std::vector<BYTE> charSets;
    int stopAfter = -1;
};

int Collect(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM data)
{
    auto* seen = reinterpret_cast<Seen*>(data);
    seen->faces.emplace_back(lf->lfFaceName);
    seen->types.push_back(type);
    seen->charSets.push_back(lf->lfCharSet);
    EXPECT_EQ(tm->tmCharSet, lf->lfCharSet);
    return seen->stopAfter >= 0 && int(seen->faces.size()) >= seen->stopAfter ? 0 : 1;
}

TEST(FontEnumerationTest, EachFamilyIsReportedOnceWithItsTypeAndCharacterSet)
{
    Seen seen;
    EXPECT_EQ(EnumFontsW(nullptr, nullptr, Collect, LPARAM(&seen)), 1);
    // DejaVu Sans comes in many styles on this machine (scripts/setup.sh installs it) and is
    // a TrueType font with a Unicode character map.
    int dejavu = 0;
    for (size_t i = 0; i < seen.faces.size(); ++i) {
        if (seen.faces[i] == u"DejaVu Sans") {
            ++dejavu;
            EXPECT_EQ(seen.types[i], DWORD(TRUETYPE_FONTTYPE));
            EXPECT_EQ(seen.charSets[i], ANSI_CHARSET);
        }
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(seen.faces[i], seen.faces[j]);
    }
    EXPECT_EQ(dejavu, 1);
}

TEST(FontEnumerationTest, AZeroAnswerStopsTheEnumerationAndAFaceNameNarrowsIt)
{
    Seen first;
    first.stopAfter = 1;
    EXPECT_EQ(EnumFontsW(nullptr, nullptr, Collect, LPARAM(&first)), 0);
    EXPECT_EQ(first.faces.size(), 1u);

    Seen one;
    EnumFontsW(nullptr, u"dejavu sans", Collect, LPARAM(&one));
    EXPECT_EQ(one.faces, std::vector<std::u16string>{u"DejaVu Sans"});
    Seen none;
    EXPECT_EQ(EnumFontsW(nullptr, u"No Such Face", Collect, LPARAM(&none)), 1);
    EXPECT_TRUE(none.faces.empty());
}

} // namespace
