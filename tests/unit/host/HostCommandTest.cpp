#include "HostRun.h"

#include <gtest/gtest.h>

namespace {

const std::string kPlugin = "'" VMX_BIN_DIR "/Zurozev.vmx'";

TEST(HostInfoTest, ShowsVersionTextsAndPicture)
{
    HostRun r = Host("info " + kPlugin);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("interface version: 11\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("toolbar text: Zurozev\n"), std::string::npos);
    EXPECT_NE(r.out.find("description: A comment system where visitor can leave a review with ratings.\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("toolbar picture: 16 x 16\n"), std::string::npos);
}

TEST(HostInfoTest, WritesThePictureAsPngOrBmp)
{
    TempDir dir;
    HostRun png = Host("info " + kPlugin + " --bitmap '" + (dir / "star.png") + "'");
    ASSERT_EQ(png.status, 0) << png.err;
    std::string bytes = ReadFile(dir / "star.png");
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\x10\0\0\0\x10", 8));

    HostRun bmp =
        Host("--profile Settings/IncludeGDFONTPATH=0 info " + kPlugin + " --bitmap '" + (dir / "star.bmp") + "'");
    ASSERT_EQ(bmp.status, 0) << bmp.err;
    bytes = ReadFile(dir / "star.bmp");
    ASSERT_EQ(bytes.size(), 54u + 16 * 16 * 3);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(bytes.substr(54, 3), "\xC0\xC0\xC0") << "the grey background";
}

TEST(HostSmokeTest, CallsEverySlot)
{
    HostRun r = Host("smoke " + kPlugin);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" 1 GetVersion               11\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("40 GetFontLibrary"), std::string::npos);
    EXPECT_NE(r.out.find("smoke: all 41 slots called\n"), std::string::npos);
    // Draw paints the review form into a memory DC and leaves the DC as it found it.
    const size_t draw = r.out.find(" 2 Draw                     400 x 300 into a memory DC, ");
    ASSERT_NE(draw, std::string::npos) << r.out;
    const std::string line = r.out.substr(draw, r.out.find('\n', draw) - draw);
    EXPECT_GT(std::stoi(line.substr(line.find("DC, ") + 4)), 1000) << line;
    EXPECT_EQ(line.find("left changed"), std::string::npos) << line;
}

TEST(HostErrorsTest, FailuresPrintAMessageAndAStatus)
{
    TempDir dir;
    WriteFile(dir / "not-a-library.vmx", "text");
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"info '" + (dir / "missing.vmx") + "'", 1, "no plug-in file"},
        {"info '" + (dir / "not-a-library.vmx") + "'", 1, "cannot load"},
        {"info '" VMX_BIN_DIR "/libvmxplatform.so'", 1, "has no export 1 (GetToolbarBitmap)"},
        {"info", 2, "usage: vmxhost info PLUGIN"},
        {"info " + kPlugin + " --bitmap '" + (dir / "no/folder/x.png") + "'", 1, "cannot write"},
        {"smoke", 2, "usage: vmxhost smoke PLUGIN"},
        {"frobnicate", 2, "unknown command \"frobnicate\""},
        {"--profile nonsense info " + kPlugin, 2, "--profile wants SECTION/ENTRY=VALUE"},
        {"--colour info", 2, "unknown option --colour"},
        {"", 2, "commands:"},
    };
    for (const Case& c : cases) {
        HostRun r = Host(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    }
    HostRun help = Host("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("  info PLUGIN [--bitmap FILE.png|FILE.bmp]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("  smoke PLUGIN"), std::string::npos);
}

} // namespace
