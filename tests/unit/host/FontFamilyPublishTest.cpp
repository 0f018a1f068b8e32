// The face of the review page through the host, as a designer sets it: each desktop face picked
// in the Style page's "Font Family" and stored; then a Reset of every font item in a second
// sheet keeps it, and the published page names it in every font-family declaration, never
// an empty one.
#include "HostRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The values of the page's font-family declarations (what stands between the colon and the end
// of the line or the ";"), in page order.
std::vector<std::string> FontFamilies(const std::string& page)
{
    std::vector<std::string> values;
    const std::string property = "font-family:";
    for (size_t at = page.find(property); at != std::string::npos; at = page.find(property, at + 1)) {
        const size_t begin = at + property.size(), end = page.find_first_of(";\r\n", begin);
        values.push_back(page.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    }
    return values;
}

TEST(FontFamilyPublishTest, ResetOfEveryFontItemPublishesThePickedDesktopFace)
{
    const char* resetAll = "page Style\n"
                           "grid \"General/Font Family\" reset\n"
                           "grid \"Button/Font Size\" reset\n"
                           "grid \"Form Title/Font Size\" reset\n"
                           "grid \"Review Header/Font Size\" reset\n"
                           "grid \"Review/Font Size\" reset\n"
                           "grid \"Form Controls/Font Size\" reset\n"
                           "grid \"Navigation/Font Size\" reset\n"
                           "ok\n";
    for (const std::string face : {"Tahoma", "Arial", "Verdana"}) {
        SCOPED_TRACE(face);
        TempDir dir;
        const std::string project = dir / "p.json", pick = dir / "pick.txt", reset = dir / "reset.txt";
        WriteFile(pick, "page Style\ngrid \"General/Font Family\" pick \"" + face + "\"\nok\n");
        WriteFile(reset, resetAll);
        ASSERT_EQ(Host("new '" + project + "' Zurozev").status, 0);
        HostRun picked = Host("edit '" + project + "' 1 '" + pick + "'");
        ASSERT_EQ(picked.status, 0) << picked.err;
        HostRun resetRun = Host("edit '" + project + "' 1 '" + reset + "'");
        ASSERT_EQ(resetRun.status, 0) << resetRun.err;
        EXPECT_NE(resetRun.out.find("sheet: OK"), std::string::npos) << resetRun.out;
        HostRun published = Host("publish '" + project + "' '" + (dir / "out") + "/'");
        ASSERT_EQ(published.status, 0) << published.err;

        const std::vector<std::string> families = FontFamilies(ReadFile(dir / "out/zurozev.php"));
        ASSERT_FALSE(families.empty());
        int named = 0;
        for (const std::string& value : families) {
            EXPECT_NE(value.find_first_not_of(' '), std::string::npos) << "an empty font-family";
            named += value == " " + face;
        }
        EXPECT_EQ(named, 2) << "the body and the html rule";
    }
}

} // namespace
