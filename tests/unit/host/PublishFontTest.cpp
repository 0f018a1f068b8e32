// Publishing finds the icon font in the host's own data folder, whatever the working folder, and
// refuses to publish without it: a page whose rating stars are empty pictures is no success.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string kBin = VMX_BIN_DIR;

std::string DecodeUrl(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The outlines of the star pictures in a page's style rules (url('data:image/svg+xml,...')),
// each the "d" of its path.
std::vector<std::string> StarOutlines(const std::string& page)
{
    std::vector<std::string> outlines;
    const std::string start = "url('data:image/svg+xml,";
    for (size_t at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
        const size_t begin = at + start.size();
        const std::string svg = DecodeUrl(page.substr(begin, page.find('\'', begin) - begin));
        const size_t d = svg.find("<path d=\"");
        outlines.push_back(d == std::string::npos ? std::string("(no path)")
                                                  : svg.substr(d + 9, svg.find('"', d + 9) - d - 9));
    }
    return outlines;
}

// The coordinates of an outline, x and y in turn.
std::vector<int> Coordinates(const std::string& outline)
{
    std::string numbers;
    for (char c : outline)
        numbers += (c == '-' || (c >= '0' && c <= '9')) ? c : ' ';
    std::istringstream in(numbers);
    std::vector<int> values;
    for (int v; in >> v;)
        values.push_back(v);
    return values;
}

// A star fills most of its 1024-unit box with one closed outline: it ends where it begins and
// spans more than half the box each way.
void ExpectStars(const std::string& page, const std::string& which)
{
    const std::vector<std::string> outlines = StarOutlines(page);
    ASSERT_EQ(outlines.size(), 2u) << which << ": the inactive and the active star";
    for (const std::string& d : outlines) {
        SCOPED_TRACE(which + ": " + d);
        const std::vector<int> xy = Coordinates(d);
        ASSERT_GE(xy.size(), 20u) << "the outline has its points";
        EXPECT_EQ(d.substr(0, 1), "M");
        EXPECT_EQ(xy[0], xy[xy.size() - 2]);
        EXPECT_EQ(xy[1], xy[xy.size() - 1]);
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        for (size_t i = 0; i + 1 < xy.size(); i += 2) {
            minX = std::min(minX, xy[i]), maxX = std::max(maxX, xy[i]);
            minY = std::min(minY, xy[i + 1]), maxY = std::max(maxY, xy[i + 1]);
        }
        EXPECT_GT(maxX - minX, 512);
        EXPECT_GT(maxY - minY, 512);
    }
}

class PublishFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir / "work");
        ProgramRun made = RunProgram(kBin + "/vmxhost", {"new", Project(), "Zurozev", "Verdicta"}, m_dir / "work");
        ASSERT_EQ(made.status, 0) << made.err;
    }
    std::string Project() const { return m_dir / "page.json"; }
    // A copy of the host and its plug-ins in a folder of its own, with or without the font in its
    // data folder.
    std::string InstalledHost(bool withFont)
    {
        const std::string inst = m_dir / "inst";
        fs::create_directories(inst + "/vmxhost-data/fonts");
        for (const char* file : {"vmxhost", "Zurozev.vmx", "Verdicta.vmx"})
            fs::copy_file(kBin + "/" + file, inst + "/" + file);
        if (withFont)
            fs::copy_file(kBin + "/vmxhost-data/fonts/fontawesome-webfont.ttf",
                          inst + "/vmxhost-data/fonts/fontawesome-webfont.ttf");
        return inst;
    }

    TempDir m_dir;
};

TEST_F(PublishFontTest, TheBuiltHostFindsItsFontFromAnyWorkingFolder)
{
    ProgramRun run = RunProgram(kBin + "/vmxhost", {"publish", Project(), m_dir / "site"}, m_dir / "work",
                                {{"VMX_FONT_AWESOME_DIR", std::nullopt}, {"VMX_FONT_LIBRARY_DIR", std::nullopt}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("fontawesome"), std::string::npos) << run.err;
    ExpectStars(ReadFile(m_dir / "site/zurozev.php"), "the review page");
    ExpectStars(ReadFile(m_dir / "site/index.php"), "the rating summary");
}

TEST_F(PublishFontTest, WithoutTheFontNothingIsPublished)
{
    struct Case {
        const char* name;
        bool fontInDataFolder;
        std::optional<std::string> fontDir; // VMX_FONT_AWESOME_DIR
        int status;
        std::string message;
    } cases[] = {
        {"font in the data folder", true, std::nullopt, 0, ""},
        {"no font in the data folder", false, std::nullopt, 1,
         "fontawesome-webfont.ttf is missing from " + (m_dir / "inst/vmxhost-data/fonts/")},
        {"the folder named has no font", true, m_dir / "work", 1,
         "fontawesome-webfont.ttf is missing from " + (m_dir / "work/") + " (VMX_FONT_AWESOME_DIR)"},
        {"the folder named has the font", false, kBin + "/vmxhost-data/fonts", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(m_dir / "inst", ec);
        fs::remove_all(m_dir / "site", ec);
        const std::string host = InstalledHost(c.fontInDataFolder);
        ProgramRun run = RunProgram(host + "/vmxhost", {"publish", Project(), m_dir / "site"}, m_dir / "work",
                                    {{"VMX_FONT_AWESOME_DIR", c.fontDir}});
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == 0) {
            ExpectStars(ReadFile(m_dir / "site/zurozev.php"), "the review page");
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_FALSE(Exists(m_dir / "site")) << "nothing is written";
        }
    }
}

} // namespace
