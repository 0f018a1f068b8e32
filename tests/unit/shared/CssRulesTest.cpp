// Style rules as generated lines, and the icon picture as a CSS data URI.
#include "CssRules.h"

#include <gtest/gtest.h>

// A declaration with a blank value (an empty face name) is left out: it would be invalid CSS.
TEST(CssRules, EachRuleWritesItsOwnDeclarationsUnderItsSelector)
{
    PhpText out;
    CssRules css(out);
    css.D(u"width", u"100%").D(u"border", u"1px #000000 solid");
    css.Rule(u"#$ID$");
    css.Rule(u".empty");
    css.D(u"font-family", u"").D(u"opacity", u"1").D(u"font-family", u"  ");
    css.Rule(u"a:hover,\r\nb");
    EXPECT_EQ(out.Text(), CString(u"#$ID$\r\n{\r\n   width: 100%;\r\n   border: 1px #000000 solid;\r\n}\r\n"
                                  u".empty\r\n{\r\n}\r\n"
                                  u"a:hover,\r\nb\r\n{\r\n   opacity: 1;\r\n}\r\n"));
}

TEST(CssRules, PixelsAndIconPicture)
{
    EXPECT_EQ(CssPx(0), u"0px");
    EXPECT_EQ(CssPx(-15), u"-15px");
    EXPECT_EQ(CssPx(1200), u"1200px");
    // The fill goes in front of viewBox; everything but letters, digits and . / : _ is
    // percent-encoded in lower-case hexadecimal.
    EXPECT_EQ(CssIconPicture(u"<svg viewBox=\"0 0 1 1\"/>", RGB(255, 0, 16)),
              u"url('data:image/svg+xml,%3csvg%20style%3d%22fill:%23FF0010%22%20viewBox%3d%220%200%201%201%22/%3e')");
    // Without a viewBox the picture keeps its own colours.
    EXPECT_EQ(CssIconPicture(u"<svg/>", RGB(1, 2, 3)), u"url('data:image/svg+xml,%3csvg/%3e')");
    EXPECT_EQ(CssIconPicture(u"", RGB(1, 2, 3)), u"url('data:image/svg+xml,')");
}
