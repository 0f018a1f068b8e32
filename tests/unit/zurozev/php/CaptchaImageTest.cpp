// The two CAPTCHA pictures' PHP: the Simple one drawn by the page and "gb_captcha.php".
#include "EmittedText.h"

#include "VellumoExtension.h"
#include "php/PageContext.h"
#include "core/Profile.h"
#include "php/CaptchaImage.h"
#include "php/CaptchaScript.h"
#include "PhpText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using post_test::Contains;
using post_test::HasLine;
using post_test::SplitLines;

namespace {

// Collects the emitted PHP as text. Nothing is run: the tests compare source lines, and level sets
// how deep those lines are indented.
CString SimpleImage(const CVellumoExtension& ext, int level = 0)
{
    PhpText out;
    zurozev::php::EmitSimpleCaptchaImage(zurozev::php::PageContext(ext), level, out);
    return out.Text();
}

TEST(SimpleCaptcha, DrawsWithTheFormControlColours)
{
    CVellumoExtension ext;
    CString text = SimpleImage(ext);
    // The expected colours are the table defaults of m_styleFormControls, 0xFFFFFF for the
    // background and 0x555555 for the text. Both are greys, so these two lines cannot show whether
    // red and blue are exchanged.
    EXPECT_TRUE(HasLine(text, "$back_color = sscanf('#FFFFFF', '#%2x%2x%2x');"));
    EXPECT_TRUE(HasLine(text, "$text_color = sscanf('#555555', '#%2x%2x%2x');"));
    for (const std::string& line : {
             std::string("$width = 50;"),
             std::string("$height = 23;"),
             std::string("$randomnr = mt_rand(1000, 9999);"),
             std::string("imagerectangle($image, 0, 0, $width - 1, $height - 1, $foreground);"),
             std::string("imagerectangle($image, 2, 2, $width - 3, $height - 3, $foreground);"),
             std::string("imagestring($image, 5, 7, 3, (string)$randomnr, $foreground);"),
             std::string("$_SESSION['random_txt'] = md5((string)$randomnr);"),
         })
        EXPECT_TRUE(HasLine(text, line)) << line;

    // Three different components settle the byte order. RGB(0x12, 0x34, 0x56) is held as 0x563412,
    // yet the page must say #123456, so printing the number directly in hex would fail here.
    ext.m_styleFormControls.m_crBack = RGB(0x12, 0x34, 0x56);
    ext.m_styleFormControls.m_crText = RGB(0xAB, 0xCD, 0xEF);
    text = SimpleImage(ext, 2);
    EXPECT_TRUE(HasLine(text, "$back_color = sscanf('#123456', '#%2x%2x%2x');"));
    EXPECT_TRUE(HasLine(text, "$text_color = sscanf('#ABCDEF', '#%2x%2x%2x');"));
    // rfind with position 0 only tests for a prefix. Level 2 means six spaces, three per level,
    // and the HasLine checks above still match because they disregard indentation.
    for (const auto& line : SplitLines(text))
        EXPECT_EQ(line.rfind("      ", 0), 0u) << "not at level 2: " << line;
}

// The picture goes into the form as a data address, so no visitor's picture replaces another's
// and no file is written; a picture GD cannot make keeps no code and is logged.
TEST(SimpleCaptcha, PictureTravelsInTheFormAndNoFileIsWritten)
{
    // With one argument imagepng prints the picture, so ob_start has to come before it and
    // ob_get_clean after it, or the PNG bytes would land in the middle of the page. The two
    // indented lines belong to opposite outcomes: a finished picture becomes the data address, a
    // failed one drops the code from the session.
    CVellumoExtension ext;
    const CString text = SimpleImage(ext);
    for (const std::string& line : {
             std::string("ob_start();"),
             std::string("$made = imagepng($image);"),
             std::string("$png = ob_get_clean();"),
             std::string("   $captcha_image = 'data:image/png;base64,' . base64_encode($png);"),
             std::string("   unset($_SESSION['random_txt']);"),
         })
        EXPECT_TRUE(Contains(text, line)) << line;
    EXPECT_FALSE(Contains(text, "gb_captcha.png"));
    // A second argument to imagepng would be a file name, which is why the call with a comma must
    // not appear.
    EXPECT_FALSE(Contains(text, "imagepng($image, "));
    EXPECT_TRUE(Contains(text, "error_log("));
    // The source text closes a double-quoted PHP literal, joins the variable and opens the literal
    // again. It therefore fits only inside such an echoed string.
    EXPECT_EQ(zurozev::php::SimpleCaptchaImageSource().ToUtf8(), "\" . $captcha_image . \"");
}

// Shared by the tests of the separate picture script, whose text also depends on a profile entry
// and not just on the extension object.
class CaptchaScript : public testing::Test {
protected:
    // Writing a null value deletes the entry. The profile outlives the test, so a 0 left behind by
    // ProfileDecidesTheFontPath would remove the putenv line that DefaultsAndFrame expects with no
    // entry set. TearDown also runs after a failed assertion.
    void TearDown() override { AfxGetApp()->WriteProfileString(u"Settings", u"IncludeGDFONTPATH", nullptr); }

    static CString Script(CVellumoExtension& ext)
    {
        return zurozev::php::BuildCaptchaScript(zurozev::php::PageContext(ext), ext.GetFontFileName());
    }
};

TEST_F(CaptchaScript, DefaultsAndFrame)
{
    CVellumoExtension ext;
    const CString text = Script(ext);
    const auto lines = SplitLines(text);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "<?php");
    EXPECT_EQ(lines.back(), "?>");
    // PHP swallows one line break directly after the closing tag, so this ending adds nothing to
    // the image data. A second line break would be sent after the PNG.
    EXPECT_EQ(text.ToUtf8().substr(text.ToUtf8().size() - 4), "?>\r\n");
    // The end of the range is exclusive, so this takes the seven lines after the opening tag. The
    // colour 0xF0F0F0 appears as 240, 240, 240, and the letters offered for the code leave out I,
    // J, L and O as well as the digits 0 and 1.
    const std::vector<std::string> settings(lines.begin() + 1, lines.begin() + 8);
    const std::vector<std::string> expected = {
        "   $width = 100;",
        "   $height = 38;",
        "   $length = 5;",
        "   $font = '" + ext.GetFontFileName().ToUtf8() + "';",
        "   $font_size = 12;",
        "   $bg_color = array(240, 240, 240);",
        "   $chars = 'ABCDEFGHKMNPQRSTUVWXYZ23456789';",
    };
    EXPECT_EQ(settings, expected);
    // The session starts as the page's does: errors to the log, the cookie HttpOnly and Lax.
    const std::vector<std::string> opening(lines.begin() + 8, lines.begin() + 16);
    EXPECT_EQ(opening, (std::vector<std::string>{
                           "   ini_set('display_errors', '0');",
                           "   ini_set('log_errors', '1');",
                           "   if (isset($_COOKIE[session_name()]) && (!is_string($_COOKIE[session_name()]) || "
                           "!preg_match('/^[A-Za-z0-9,-]{1,256}$/D', $_COOKIE[session_name()]))) {",
                           "      unset($_COOKIE[session_name()]);",
                           "   }",
                           "   session_set_cookie_params(array('httponly' => true, 'samesite' => 'Lax'));",
                           "   session_start();",
                           "   if (!function_exists('imagecreatetruecolor') || !function_exists('imagettftext')) {",
                       }));
    // With the default size 12, 4 / 3 * 12 is 16, so the five characters start at x = 5, 23, 41,
    // 59 and 77, and a 16-pixel step from the last ends at 93, inside the width of 100. The
    // baseline is drawn from 16 to 30, as 38 - 16 / 2 is 30. The second Cache-Control header
    // passes false because PHP would otherwise replace the first.
    for (const std::string& line : {
             std::string("putenv('GDFONTPATH=' . realpath('.'));"),
             std::string("$background = imagecolorallocate($image, $bg_color[0], $bg_color[1], "
                         "$bg_color[2]);"),
             std::string("imagefilledrectangle($image, 0, 0, $width, $height, $background);"),
             std::string("$x = intval(5 + $i * (4 / 3 * $font_size + 2));"),
             std::string("$y = rand(intval(4 / 3 * $font_size), intval($height - (4 / 3 * "
                         "$font_size) / 2));"),
             std::string("imagettftext($image, $font_size, $rotation, $x, $y, $color, $font, $char);"),
             std::string("$_SESSION['random_txt'] = md5($code);"),
             std::string("header('Cache-Control: post-check=0, pre-check=0', false);"),
             std::string("imagepng($image);"),
         })
        EXPECT_TRUE(HasLine(text, line)) << line;
    EXPECT_FALSE(Contains(text, "imagefilledpolygon"));
    EXPECT_FALSE(Contains(text, "$shadow"));
    // Headers in their order.
    const std::string s = text.ToUtf8();
    // Each search starts where the previous header was found, so a header that is present but too
    // early fails just like a missing one.
    size_t at = 0;
    for (const char* header : {"Content-type: image/png", "Expires: Mon, 01 Jul 1998 05:00:00 GMT",
                               "Last-Modified: ", "Cache-Control: no-store, no-cache, must-revalidate",
                               "Cache-Control: post-check=0, pre-check=0", "Pragma: no-cache"}) {
        size_t found = s.find(header, at);
        ASSERT_NE(found, std::string::npos) << header;
        at = found;
    }
}

TEST_F(CaptchaScript, SettingsShapeTheScript)
{
    CVellumoExtension ext;
    ext.m_nCaptchaWidth = 180;
    ext.m_nCaptchaHeight = 50;
    ext.m_nCaptchaFontSize = 10;
    // Unequal components again, so that array(1, 2, 3) proves the order red, green, blue.
    ext.m_crCaptchaBackground = RGB(1, 2, 3);
    // The fixed colour is still written as $bg_color, but the background is then allocated from
    // random light components instead of from that array.
    ext.m_bCaptchaRandomBackground = 1;
    ext.m_bCaptchaShadow = 1;
    const CString text = Script(ext);
    for (const std::string& line : {
             std::string("$width = 180;"),
             std::string("$height = 50;"),
             std::string("$font_size = 10;"),
             std::string("$bg_color = array(1, 2, 3);"),
             std::string("$background = imagecolorallocate($image, rand(210, 255), rand(210, 255), "
                         "rand(210, 255));"),
             // GD takes no colour component above 255.
             std::string("$c_max = min(rand(195, 280), 255);"),
             std::string("$shadow = imagecolorallocate($image, intdiv($r, 3), intdiv($g, 3), "
                         "intdiv($b, 3));"),
             std::string("imagettftext($image, $font_size, $rotation, $x + 1, $y + 3, $shadow, "
                         "$font, $char);"),
         })
        EXPECT_TRUE(HasLine(text, line)) << line;
    const std::string s = text.ToUtf8();
    size_t polygons = 0;
    // Moving on by one character is enough to avoid counting the same call twice. The three
    // polygons belong to the random background or shadow settings, as the default script has none.
    for (size_t at = 0; (at = s.find("imagefilledpolygon($image, $points, ", at)) != std::string::npos; ++at)
        ++polygons;
    EXPECT_EQ(polygons, 3u);
    // The shadow must be drawn first. In the other order it would lie over the character it
    // belongs to.
    EXPECT_LT(s.find("$x + 1, $y + 3, $shadow"), s.find("$x, $y, $color"));
}

TEST_F(CaptchaScript, ProfileDecidesTheFontPath)
{
    CVellumoExtension ext;
    AfxGetApp()->WriteProfileInt(u"Settings", u"IncludeGDFONTPATH", 0);
    EXPECT_FALSE(Contains(Script(ext), "GDFONTPATH"));
    // The entry works as a switch, not as a number: 7 turns the line on just as 1 would. The
    // script is built anew after each write, so it sees the current entry.
    AfxGetApp()->WriteProfileInt(u"Settings", u"IncludeGDFONTPATH", 7);
    EXPECT_TRUE(HasLine(Script(ext), "putenv('GDFONTPATH=' . realpath('.'));"));
}

} // namespace
