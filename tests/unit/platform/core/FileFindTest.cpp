/*
 * Checks that CFileFind on a real folder gives the results a Windows search would: the dot
 * entries, the sorting, case-blind wildcards and the state of the finder before, during and after
 * a search. The fixture fills a scratch folder for each test, and Search collects a whole walk
 * into Found records that can be compared as a list.
 */
#include "core/FileFind.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vmxtest::ScratchFolder;
using vmxtest::Utf8;
using vmxtest::Wide;

struct Found {
    std::string name, title;
    bool directory, dots;
    bool operator==(const Found&) const = default;
};
void PrintTo(const Found& f, std::ostream* os)
{
    *os << "{" << f.name << ", " << f.title << (f.directory ? ", folder" : "") << (f.dots ? ", dots" : "") << "}";
}

std::vector<Found> Search(const CString& pattern)
{
    std::vector<Found> found;
    CFileFind finder;
    // FindNextFile makes an entry current and tells whether another one follows. The body
    // therefore still handles the entry for which it answered FALSE; testing the new value before
    // reading would lose the last one.
    for (BOOL more = finder.FindFile(pattern); more;) {
        more = finder.FindNextFile();
        // The settings pages skip the dots before they look at a title.
        const bool dots = finder.IsDots();
        found.push_back(
            {Utf8(finder.GetFileName()), dots ? "" : Utf8(finder.GetFileTitle()), bool(finder.IsDirectory()), dots});
    }
    return found;
}

// The icon-library folder as the settings pages search it: folders, a file, dotted names.
class FileFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders are created in no sorted order, with mixed case, a leading underscore and a
        // dot in a folder name.
        for (const char* folder : {"Font Awesome", "_drafts", "User Collection", "Solid.Pro", "beta", "Alpha"})
            std::filesystem::create_directory(m_folder.path() / folder);
        m_folder.Write("readme.txt", "x");
    }
    ScratchFolder m_folder;
};

TEST_F(FileFindTest, StarDotStarListsDotsThenEveryEntryInNtfsOrder)
{
    // Names compare as if in upper case, so beta stands between Alpha and Font Awesome. The
    // underscore, 0x5F, comes after Z, 0x5A, and puts _drafts last; folding to lower case would
    // put it first. The title drops the extension from folders too, so Solid.Pro becomes Solid.
    const std::vector<Found> expected = {
        {".", "", true, true},
        {"..", "", true, true},
        {"Alpha", "Alpha", true, false},
        {"beta", "beta", true, false},
        {"Font Awesome", "Font Awesome", true, false},
        {"readme.txt", "readme", false, false},
        {"Solid.Pro", "Solid", true, false},
        {"User Collection", "User Collection", true, false},
        {"_drafts", "_drafts", true, false},
    };
    EXPECT_EQ(Search(m_folder.Folder() + u"*.*"), expected);
}

TEST_F(FileFindTest, WildcardsMatchWithoutRegardToCase)
{
    // A question mark stands for exactly one character. Several matches come back in the same
    // order as in a full listing.
    const struct {
        const char16_t* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {u"*.TXT", {"readme.txt"}}, {u"?eta", {"beta"}},
        {u"s*", {"Solid.Pro"}},     {u"*o*", {"Font Awesome", "Solid.Pro", "User Collection"}},
        {u"nothing*", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const Found& f : Search(m_folder.Folder() + c.pattern))
            names.push_back(f.name);
        EXPECT_EQ(names, c.names) << Utf8(CString(c.pattern));
    }
}

TEST_F(FileFindTest, AMissingFolderFindsNothingAndTheFinderHoldsNoEntry)
{
    // After a failed FindFile the finder can still be asked: names are empty and the tests answer
    // FALSE.
    CFileFind finder;
    EXPECT_FALSE(finder.FindFile(m_folder.Folder() + u"missing/*.*"));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(Utf8(finder.GetFileName()), "");
    EXPECT_FALSE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
}

TEST_F(FileFindTest, TheLastEntryIsCurrentAfterFindNextFileAnswersFalse)
{
    CFileFind finder;
    // Only readme.txt matches, so the first FindNextFile already answers FALSE, and its entry can
    // still be read.
    ASSERT_TRUE(finder.FindFile(m_folder.Folder() + u"readme.*"));
    EXPECT_EQ(Utf8(finder.GetFileName()), "") << "no entry before the first FindNextFile";
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(Utf8(finder.GetFilePath()), Utf8(m_folder.Folder()) + "readme.txt");
    // The root keeps its trailing separator, as the folder text does that the file name is
    // appended to above.
    EXPECT_EQ(Utf8(finder.GetRoot()), Utf8(m_folder.Folder()));
}

} // namespace
