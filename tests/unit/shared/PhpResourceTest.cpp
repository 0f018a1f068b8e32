// Pieces of a PHP resource file: what a marker line starts, where a piece ends, and what is
// never written (the file's head and the marker lines).
#include "PhpResource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A file as the resources hold them: the opening tag and a comment on the file, a piece that ends
// inside a function (its marker indented), pieces with empty lines, and names that begin alike.
constexpr std::u16string_view kFile = u"<?php\n"
                                      u"// Not written: the head of the file.\n"
                                      u"//@ open\n"
                                      u"function f()\n"
                                      u"{\n"
                                      u"   $a = 1; //@ inline\n"
                                      u"   //@ open-end\n"
                                      u"   return $a;\n"
                                      u"}\n"
                                      u"//@ spaced\n"
                                      u"\n"
                                      u"function g() {}\n"
                                      u"\n"
                                      u"//@ empty\n"
                                      u"//@ last\n"
                                      u"function h() {}";

} // namespace

TEST(PhpResource, PieceRunsFromItsMarkerToTheNextMarkerOrTheEnd)
{
    struct Case {
        std::u16string_view piece;
        std::u16string_view text;
    };
    const Case cases[] = {
        {u"open", u"function f()\n{\n   $a = 1; //@ inline\n"},
        {u"open-end", u"   return $a;\n}\n"},
        {u"spaced", u"\nfunction g() {}\n\n"},
        {u"empty", u""},
        {u"last", u"function h() {}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(PhpPiece(kFile, c.piece)), std::u16string(c.text)) << CString(c.piece).ToUtf8();
    // A marker indented by a tab starts its piece as well.
    EXPECT_EQ(std::u16string(PhpPiece(u"<?php\n\t//@ tabbed\n}\n", u"tabbed")), u"}\n");
}

TEST(PhpResource, TheHeadMarkersInLineAndPrefixesAreNoPieces)
{
    for (std::u16string_view name : {u"", u"inline", u"ope", u"open-e", u"<?php"})
        EXPECT_THROW(PhpPiece(kFile, name), std::out_of_range) << CString(name).ToUtf8();
    EXPECT_THROW(PhpPiece(u"<?php\nfunction f() {}\n", u"f"), std::out_of_range);
}

TEST(PhpResource, ResourceTheBuildDidNotEmbedThrows)
{
    PhpText out;
    EXPECT_THROW(EmitPhpPiece(out, 0, u"no-such-file.php", u"open"), std::out_of_range);
    EXPECT_TRUE(out.Text().IsEmpty());
}
