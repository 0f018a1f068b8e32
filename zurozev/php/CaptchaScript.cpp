// "gb_captcha.php": draws five characters of a TrueType font with GD, keeps their digest in the
// session and answers the picture as PNG. Every coordinate handed to GD is a whole number and
// every colour component stays within 0..255.
#include "php/CaptchaScript.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "core/Profile.h"
#include "PhpLiteral.h"
#include "PhpResource.h"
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
    EmitPhpPiece(out, 0, u"captcha-script.php", u"random-background");
}

void EmitCode(const PageContext& page, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    EmitPhpPiece(out, 0, u"captcha-script.php", u"code");
    if (ext.m_bCaptchaShadow)
        out.Line(2, u"$shadow = imagecolorallocate($image, intdiv($r, 3), intdiv($g, 3), intdiv($b, 3));");
    EmitPhpPiece(out, 0, u"captcha-script.php", u"code-position");
    if (ext.m_bCaptchaShadow)
        out.Line(2, u"imagettftext($image, $font_size, $rotation, $x + 1, $y + 3, $shadow, $font, $char);");
    EmitPhpPiece(out, 0, u"captcha-script.php", u"code-draw");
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
    EmitPhpPiece(out, 0, u"captcha-script.php", u"image-out");
    return out.Text();
}

} // namespace zurozev::php
