// "gb_captcha.php": draws five characters of a TrueType font with GD, keeps their digest in the
// session and answers the picture as PNG. Every coordinate handed to GD is a whole number and
// every colour component stays within 0..255.
#include "php/CaptchaScript.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "core/Profile.h"
#include "PhpLiteral.h"
#include "PhpText.h"
#include "php/SessionStart.h"

namespace zurozev::php {

namespace {

void EmitSettings(const PageContext& page, const CString& fontFile, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    const COLORREF bg = ext.m_crCaptchaBackground;
    out.Line(1, u"$width = " + PhpInt(ext.m_nCaptchaWidth) + u";");
    out.Line(1, u"$height = " + PhpInt(ext.m_nCaptchaHeight) + u";");
    out.Line(1, u"$length = 5;");
    out.Line(1, u"$font = '" + PhpSingleQuoted(fontFile) + u"';");
    out.Line(1, u"$font_size = " + PhpInt(ext.m_nCaptchaFontSize) + u";");
    out.Line(1, u"$bg_color = array(" + PhpInt(GetRValue(bg)) + u", " + PhpInt(GetGValue(bg)) + u", " +
                    PhpInt(GetBValue(bg)) + u");");
    out.Line(1, u"$chars = 'ABCDEFGHKMNPQRSTUVWXYZ23456789';");
}

void EmitRandomBackground(PhpText& out)
{
    out.Block(uR"php(   $right = rand(10, 30);
   $left = 0;
   while ($left < $width) {
      $points = array($left, 0, $right, 0, rand($right - 25, $right + 25), $height, rand($left - 15, $left + 15), $height);
      imagefilledpolygon($image, $points, imagecolorallocate($image, rand(210, 255), rand(210, 255), rand(210, 255)));
      $step = rand(10, 30);
      $left += $step;
      $right += $step;
   }
   $c_min = rand(120, 185);
   $c_max = min(rand(195, 280), 255);
   $left = 0;
   while ($left < $width) {
      $right = $left + rand(3, 7);
      $offset = rand(-3, 3);
      $points = array($left, 0, $right, 0, $right + $offset, $height, $left + $offset, $height);
      imagefilledpolygon($image, $points, imagecolorallocate($image, rand($c_min, $c_max), rand($c_min, $c_max), rand($c_min, $c_max)));
      $left += rand(20, 60);
   }
   $top = 0;
   while ($top < $height) {
      $bottom = $top + rand(1, 4);
      $offset = rand(-6, 6);
      $points = array(0, $top, 0, $bottom, $width, $bottom + $offset, $width, $top + $offset);
      imagefilledpolygon($image, $points, imagecolorallocate($image, rand($c_min, $c_max), rand($c_min, $c_max), rand($c_min, $c_max)));
      $top += rand(8, 15);
   }
)php");
}

void EmitCode(const PageContext& page, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    out.Block(uR"php(   $code = '';
   for ($i = 0; $i < $length; $i++) {
      $char = $chars[mt_rand(0, strlen($chars) - 1)];
      $code .= $char;
      $r = rand(0, 192);
      $g = rand(0, 192);
      $b = rand(0, 192);
      $color = imagecolorallocate($image, $r, $g, $b);)php");
    if (ext.m_bCaptchaShadow)
        out.Line(2, u"$shadow = imagecolorallocate($image, intdiv($r, 3), intdiv($g, 3), intdiv($b, 3));");
    out.Block(uR"php(      $rotation = rand(-35, 35);
      $x = intval(5 + $i * (4 / 3 * $font_size + 2));
      $y = rand(intval(4 / 3 * $font_size), intval($height - (4 / 3 * $font_size) / 2));)php");
    if (ext.m_bCaptchaShadow)
        out.Line(2, u"imagettftext($image, $font_size, $rotation, $x + 1, $y + 3, $shadow, $font, $char);");
    out.Line(2, u"imagettftext($image, $font_size, $rotation, $x, $y, $color, $font, $char);");
    out.Line(1, u"}");
}

} // namespace

CString BuildCaptchaScript(const PageContext& page, const CString& fontFile)
{
    const CVellumoSettings& ext = page.settings;
    PhpText out;
    out.Line(u"<?php");
    EmitSettings(page, fontFile, out);
    EmitSessionStart(1, out);
    // Without GD's TrueType text no picture can be made: say so in the server's log and answer
    // an error rather than a picture with no code in it.
    out.Line(1, u"if (!function_exists('imagecreatetruecolor') || !function_exists('imagettftext')) {");
    out.Line(2, u"unset($_SESSION['random_txt']);");
    out.Line(2, u"error_log(basename(__FILE__) . ': cannot draw the CAPTCHA image (PHP\\'s GD functions with "
                u"TrueType text are missing)');");
    out.Line(2, u"http_response_code(503);");
    out.Line(2, u"exit;");
    out.Line(1, u"}");
    if (AfxGetApp()->GetProfileInt(u"Settings", u"IncludeGDFONTPATH", 1) != 0)
        out.Line(1, u"putenv('GDFONTPATH=' . realpath('.'));");
    out.Line(1, u"$image = imagecreatetruecolor($width, $height);");
    if (ext.m_bCaptchaRandomBackground)
        out.Line(1, u"$background = imagecolorallocate($image, rand(210, 255), rand(210, 255), "
                    u"rand(210, 255));");
    else
        out.Line(1, u"$background = imagecolorallocate($image, $bg_color[0], $bg_color[1], $bg_color[2]);");
    out.Line(1, u"imagefilledrectangle($image, 0, 0, $width, $height, $background);");
    if (ext.m_bCaptchaRandomBackground)
        EmitRandomBackground(out);
    EmitCode(page, out);
    out.Block(uR"php(   $_SESSION['random_txt'] = md5($code);
   header('Content-type: image/png');
   header('Expires: Mon, 01 Jul 1998 05:00:00 GMT');
   header('Last-Modified: ' . gmdate('D, d M Y H:i:s') . ' GMT');
   header('Cache-Control: no-store, no-cache, must-revalidate');
   header('Cache-Control: post-check=0, pre-check=0', false);
   header('Pragma: no-cache');
   imagepng($image);
   imagedestroy($image);
?>)php");
    return out.Text();
}

} // namespace zurozev::php
