#include "php/CaptchaImage.h"

#include "Helpers.h"
#include "VellumoSettings.h"
#include "php/PageContext.h"

namespace zurozev::php {

void EmitSimpleCaptchaImage(const PageContext& page, int level, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    const CFontStyle& style = ext.m_styleFormControls;
    out.Line(level, u"$width = 50;");
    out.Line(level, u"$height = 23;");
    out.Line(level, u"$back_color = sscanf('" + RGB2String(style.m_crBack) + u"', '#%2x%2x%2x');");
    out.Line(level, u"$text_color = sscanf('" + RGB2String(style.m_crText) + u"', '#%2x%2x%2x');");
    out.Line(level, u"$randomnr = mt_rand(1000, 9999);");
    out.Line(level, u"$captcha_image = '';");
    out.Line(level, u"$image = function_exists('imagecreatetruecolor') && function_exists('imagepng') ? "
                    u"imagecreatetruecolor($width, $height) : false;");
    out.Line(level, u"if ($image !== false) {");
    const int in = level + 1;
    out.Line(in, u"$background = imagecolorallocate($image, $back_color[0], $back_color[1], $back_color[2]);");
    out.Line(in, u"$foreground = imagecolorallocate($image, $text_color[0], $text_color[1], $text_color[2]);");
    out.Line(in, u"imagefill($image, 0, 0, $background);");
    out.Line(in, u"imagerectangle($image, 0, 0, $width - 1, $height - 1, $foreground);");
    out.Line(in, u"imagerectangle($image, 2, 2, $width - 3, $height - 3, $foreground);");
    out.Line(in, u"imagestring($image, 5, 7, 3, (string)$randomnr, $foreground);");
    out.Line(in, u"ob_start();");
    out.Line(in, u"$made = imagepng($image);");
    out.Line(in, u"$png = ob_get_clean();");
    out.Line(in, u"imagedestroy($image);");
    out.Line(in, u"if ($made && is_string($png) && $png !== '') {");
    out.Line(in + 1, u"$captcha_image = 'data:image/png;base64,' . base64_encode($png);");
    out.Line(in, u"}");
    out.Line(level, u"}");
    // Without a picture no code can be read, so none is kept; the post then fails its check.
    out.Line(level, u"if ($captcha_image !== '') {");
    out.Line(level + 1, u"$_SESSION['random_txt'] = md5((string)$randomnr);");
    out.Line(level, u"} else {");
    out.Line(level + 1, u"unset($_SESSION['random_txt']);");
    out.Line(level + 1, u"error_log(basename(__FILE__) . ': cannot draw the CAPTCHA image (PHP\\'s GD functions "
                        u"are missing or failed)');");
    out.Line(level, u"}");
}

CString SimpleCaptchaImageSource()
{
    // Closes the echoed literal, joins the variable and opens the literal again.
    return u"\" . $captcha_image . \"";
}

} // namespace zurozev::php
