// The one command-line rule of vmxhost and sitegen, read word by word.
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using vmxhost::CommandLine;
using vmxhost::ParseCommandLine;

TEST(CommandLineTest, WordsOptionsAndRefusals)
{
    const std::vector<vmxhost::OptionSpec> options = {{"--bitmap", "FILE"}, {"--quiet", nullptr}};
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> words;
        std::vector<std::string> bitmaps; // the values of --bitmap in order
        bool quiet;
        bool help;
        std::string error;
    } cases[] = {
        {{"a", "b"}, {"a", "b"}, {}, false, false, ""},
        {{"a", "--bitmap", "x.png", "b"}, {"a", "b"}, {"x.png"}, false, false, ""},
        {{"--bitmap=x.png", "--bitmap=", "a"}, {"a"}, {"x.png", ""}, false, false, ""},
        {{"--bitmap=-x.png"}, {}, {"-x.png"}, false, false, ""},
        {{"a", "--quiet"}, {"a"}, {}, true, false, ""},
        {{"a", "--help"}, {"a"}, {}, false, true, ""},
        {{"-h", "--bogus"}, {}, {}, false, true, "unknown option --bogus"},
        {{"-x"}, {}, {}, false, false, "unknown option -x"},
        {{"-"}, {}, {}, false, false, "unknown option -"},
        {{"--bitmapx"}, {}, {}, false, false, "unknown option --bitmapx"},
        {{"--bitmap"}, {}, {""}, false, false, "--bitmap wants a value (FILE)"},
        {{"--bitmap", "-x"}, {}, {""}, false, false, "--bitmap wants a value (FILE)"},
        // A negative number is a value, so its option can say which range it wants.
        {{"--bitmap", "-5", "a"}, {"a"}, {"-5"}, false, false, ""},
        // Only a number: a word that starts with "-" is never a file.
        {{"--bitmap", "-5x.png"}, {}, {""}, false, false, "--bitmap wants a value (FILE)"},
        {{"--bitmap", "-", "a"}, {"a"}, {""}, false, false, "--bitmap wants a value (FILE)"},
        {{"--quiet=1"}, {}, {}, true, false, "--quiet takes no value"},
        {{"--bogus", "-x"}, {}, {}, false, false, "unknown option --bogus"},
        {{"m_strBrand=-1", ""}, {"m_strBrand=-1", ""}, {}, false, false, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += "[" + a + "]";
        SCOPED_TRACE(line);
        CommandLine parsed = ParseCommandLine(c.args, options);
        EXPECT_EQ(parsed.words, c.words);
        EXPECT_EQ(parsed.Values("--bitmap"), c.bitmaps);
        EXPECT_EQ(parsed.Has("--quiet"), c.quiet);
        EXPECT_EQ(parsed.help, c.help);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLineTest, OptionsBeforeACommandStopAtItsName)
{
    const std::vector<std::string> args = {"--plugins", "dir", "publish", "P", "--help"};
    CommandLine parsed = ParseCommandLine(args, {{"--plugins", "DIR"}}, true);
    EXPECT_EQ(parsed.Value("--plugins"), "dir");
    EXPECT_FALSE(parsed.help) << "the command's own --help";
    EXPECT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.next, 2u);
    EXPECT_TRUE(parsed.words.empty());
}

} // namespace
