#include "php/CaptchaImage.h"

#include "Helpers.h"
#include "VellumoExtension.h"
#include "php/PageContext.h"

namespace zurozev::php {

void EmitSimpleCaptchaImage(const PageContext& page, int level, PhpText& out)
{
    const CVellumoExtension& ext = page.settings;
    const CFontStyle& style = ext.m_styleFormControls;
    out.Line(level, u"$width = 50;");
    out.Line(level, u"$height = 23;");
    out.Line(level, u"$back_color = sscanf('" + RGB2String(style.m_crBack) + u"', '#%2x%2x%2x');");
    out.Line(level, u"$text_color = sscanf('" + RGB2String(style.m_crText) + u"', '#%2x%2x%2x');");
    out.Line(level, u"$randomnr = mt_rand(1000, 9999);");
    out.Line(level, u"$image = imagecreatetruecolor($width, $height);");
    out.Line(level, u"$background = imagecolorallocate($image, $back_color[0], $back_color[1], "
                    u"$back_color[2]);");
    out.Line(level, u"$foreground = imagecolorallocate($image, $text_color[0], $text_color[1], "
                    u"$text_color[2]);");
    out.Line(level, u"imagefill($image, 0, 0, $background);");
    out.Line(level, u"imagerectangle($image, 0, 0, $width - 1, $height - 1, $foreground);");
    out.Line(level, u"imagerectangle($image, 2, 2, $width - 3, $height - 3, $foreground);");
    out.Line(level, u"imagestring($image, 5, 7, 3, (string)$randomnr, $foreground);");
    out.Line(level, u"$_SESSION['random_txt'] = md5((string)$randomnr);");
    // Written beside the page under a name of its own and then renamed, so a browser that
    // loads the picture while another visitor's form is drawn never reads half a file.
    out.Line(level, u"$captcha_file = './gb_captcha.' . uniqid('', true) . '.png';");
    out.Line(level, u"if ((!imagepng($image, $captcha_file) || !rename($captcha_file, './gb_captcha.png')) && "
                    u"file_exists($captcha_file)) {");
    out.Line(level + 1, u"unlink($captcha_file);");
    out.Line(level, u"}");
    out.Line(level, u"imagedestroy($image);");
}

CString SimpleCaptchaImageSource()
{
    return u"./gb_captcha.png?\" . uniqid(time()) . \"";
}

} // namespace zurozev::php
