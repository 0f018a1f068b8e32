// vmxhost preview: the PNG it writes (read back with libpng), the call record of --trace, the
// resolution and size options, and its errors.
#include "HostRun.h"
#include "PngRead.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace {

TEST(HostPreviewTest, DrawsEachObjectIntoAPngWithItsCallRecord)
{
    TempDir dir;
    const std::string project = "'" + (dir / "site.json") + "'";
    // The ids follow the order of the plug-ins: Zurozev becomes object 1 and Verdicta object 2.
    ASSERT_EQ(Host("new " + project + " Zurozev Verdicta").status, 0);
    // Both objects' stars draw from the icon font in their active colours: the review form's
    // #FFAD37 (three stars) and the summary's #FEC733 (four).
    struct Case {
        // Without --size the picture takes the object's own 400 by 300, and --dpi leaves that
        // pixel size unchanged.
        const char* id;
        const char* options;
        int width, height;
        std::uint32_t active;
    } cases[] = {{"1", "", 400, 300, 0xFFAD37},
                 {"2", "--size 320x200", 320, 200, 0xFEC733},
                 {"2", "--dpi 120", 400, 300, 0xFEC733}};
    for (const Case& c : cases) {
        // The second and third cases share object2.png, so the preview has to replace an existing
        // picture: a stale one would still measure 320 by 200 where 400 by 300 is expected.
        const std::string png = dir / (std::string("object") + c.id + ".png");
        const std::string trace = dir / "trace.txt";
        const HostRun r =
            Host("preview " + project + " " + c.id + " '" + png + "' " + c.options + " --trace '" + trace + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        const Png image = ReadPng(png);
        EXPECT_EQ(image.width, c.width) << c.id << c.options;
        EXPECT_EQ(image.height, c.height) << c.id << c.options;
        // Count takes exact matches only, so blended pixels at the edges of a star do not add to
        // the 150.
        EXPECT_GT(image.Count(c.active), 150) << "stars: " << c.id << " " << c.options;
        // A third of the area is 40000 pixels at 400 by 300 and 21333 at 320 by 200.
        EXPECT_GT(image.Count(0xFFFFFF), c.width * c.height / 3) << "on white";
        const std::string calls = ReadFile(trace);
        EXPECT_NE(calls.find("DrawTextW("), std::string::npos);
        EXPECT_NE(calls.find("GetTextExtentPoint32W("), std::string::npos);
        // The last line counts the live objects around Draw: the summary keeps none.
        if (std::string(c.id) == "2") {
            const size_t at = calls.find("# live GDI objects ");
            ASSERT_NE(at, std::string::npos) << calls.substr(calls.size() > 200 ? calls.size() - 200 : 0);
            // The two start values differ, so a line that sscanf cannot parse fails the comparison
            // instead of passing as equal.
            int before = -1, after = -2;
            std::sscanf(calls.c_str() + at, "# live GDI objects %d -> %d", &before, &after);
            EXPECT_EQ(before, after);
        }
    }
}

TEST(HostPreviewTest, WrongCommandLinesAndMissingObjects)
{
    TempDir dir;
    const std::string project = "'" + (dir / "site.json") + "'";
    ASSERT_EQ(Host("new " + project + " Verdicta").status, 0);
    // The leading space lets the quoted path be appended straight after an id; the first case
    // leaves it out to test the missing argument.
    const std::string png = " '" + (dir / "x.png") + "'";
    struct Case {
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {"preview " + project + " 1", 2, "which project"},
        {"preview " + project + " one" + png, 2, "whole number"},
        {"preview " + project + " 1" + png + " --dpi 0", 2, "--dpi"},
        {"preview " + project + " 1" + png + " --size 20", 2, "--size"},
        {"preview " + project + " 1" + png + " --trace", 2, "--trace"},
        {"preview " + project + " 1" + png + " --colour red", 2, "unknown option"},
        {"preview " + project + " 9" + png, 1, "no object with id 9"},
        {"preview '" + (dir / "none.json") + "' 1" + png, 1, "none.json"},
    };
    // Status 2 stands for a command line that is wrong in itself, status 1 for a well-formed one
    // whose object or project does not exist. The message is looked for on standard error only.
    for (const Case& c : cases) {
        const HostRun r = Host(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.arguments << "\n" << r.err;
    }
    // The failing cases that name a picture all name this one, so a single check after the loop
    // covers them.
    EXPECT_FALSE(std::ifstream(dir / "x.png").good()) << "no picture from a failed command";
}

} // namespace
