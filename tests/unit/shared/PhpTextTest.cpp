// Lines of generated PHP: CR LF after every line, three blanks per level.
#include "PhpText.h"

#include <gtest/gtest.h>

#include <string>

// Builds text with PhpText's appending methods and compares the whole result, so a missing or
// extra CR LF or blank shows.
TEST(PhpText, LinesEndWithCrLfAndIndentByThreeBlanks)
{
    PhpText out;
    out.Line(u"<?php");
    out.Line(1, u"a();");
    out.Line(2, CString(u"b();"));
    out.Line(0, std::u16string(u"c();"));
    out.Line();
    out.Lines(1, {u"d", u"e"});
    out.Raw(u"f");
    EXPECT_EQ(out.Text(), CString(u"<?php\r\n   a();\r\n      b();\r\nc();\r\n\r\n   d\r\n   e\r\nf"));
}

TEST(PhpText, BlockKeepsEmptyLinesAndAddsNoTrailingOne)
{
    PhpText out;
    out.Block(u"if (x) {\n   y();\n\n}\n");
    out.Block(u"z");
    out.Block(u"");
    EXPECT_EQ(out.Text(), CString(u"if (x) {\r\n   y();\r\n\r\n}\r\nz\r\n"));
}

TEST(PhpText, IndentedBlockLeavesEmptyLinesEmpty)
{
    PhpText out;
    // Level 2 puts six blanks before the blank that " b" brings along, which makes seven.
    out.Block(2, u"a\n b\n\nc");
    EXPECT_EQ(out.Text(), CString(u"      a\r\n       b\r\n\r\n      c\r\n"));
}
