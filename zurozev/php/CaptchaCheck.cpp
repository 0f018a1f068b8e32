#include "php/CaptchaCheck.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/PageEncoding.h"
#include "PhpLiteral.h"
#include "php/PostHandler.h"

namespace zurozev::php {

namespace {

// reCAPTCHA v3 answers with a score from 0 (a bot) to 1 (a person); below this the post is
// refused as the service recommends for a default threshold.
constexpr char16_t kMinimumScore[] = u"0.5";

void EmitTypedCode(int level, PhpText& out)
{
    // Exact comparison: md5 texts such as "0e12..." are equal as numbers under ==. The code is
    // removed whether the check passes or fails, so each picture allows one guess.
    out.Line(level, u"$captcha_code = posted_text('captcha_code');");
    out.Line(level, u"$captcha_valid = $captcha_code !== '' && isset($_SESSION['random_txt']) && "
                    u"is_string($_SESSION['random_txt']) && hash_equals($_SESSION['random_txt'], "
                    u"md5($captcha_code));");
    out.Line(level, u"unset($_SESSION['random_txt'], $_POST['captcha_code']);");
    out.Line(level, u"if (!$captcha_valid) {");
    EmitPostRedirect(level + 1, u"error", u"'The CAPTCHA wasn\\'t entered correctly. Please try again.'", out);
    out.Line(level, u"}");
}

void EmitService(const PageContext& page, int level, PhpText& out, std::u16string_view prefix,
                 std::u16string_view field, std::u16string_view setting, std::u16string_view url, const CString& valid,
                 const CString& message)
{
    const CVellumoSettings& ext = page.settings;
    const CString p(prefix);
    out.Line(level, u"$" + p + u"_valid = false;");
    out.Line(level, u"if (posted_text('" + CString(field) + u"') !== '') {");
    out.Line(level + 1, u"$" + p + u"_secret = " + PhpStringLiteral(ext.m_strCaptchaSecretKey, page.codePage) + u";");
    out.Line(level + 1, u"$" + p + u"_response = posted_text('" + CString(field) + u"');");
    out.Line(level + 1, u"$answer = captcha_verify(captcha_verify_url('" + CString(setting) + u"', '" + CString(url) +
                            u"'), $" + p + u"_secret, $" + p + u"_response);");
    out.Line(level + 1, u"$" + p + u"_valid = is_array($answer) && isset($answer['success']) && " +
                            u"$answer['success'] === true" + valid + u";");
    out.Line(level, u"}");
    out.Line(level, u"if (!$" + p + u"_valid) {");
    EmitPostRedirect(level + 1, u"error", message, out);
    out.Line(level, u"}");
}

} // namespace

void EmitCaptchaHelpers(const PageContext& page, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    if (ext.m_nCaptchaType != 3 && ext.m_nCaptchaType != 4)
        return;
    // The verification address comes from the server's PHP configuration when it names one
    // (get_cfg_var reads php.ini and -d only, never anything a request can set).
    out.Block(uR"php(function captcha_verify_url($setting, $default)
{
   $url = get_cfg_var($setting);
   return is_string($url) && $url !== '' ? $url : $default;
}

function captcha_verify($url, $secret, $response)
{
   $fields = http_build_query(array('secret' => $secret, 'response' => $response));
   if (function_exists('curl_exec')) {
      $curl = curl_init($url);
      curl_setopt($curl, CURLOPT_POST, true);
      curl_setopt($curl, CURLOPT_POSTFIELDS, $fields);
      curl_setopt($curl, CURLOPT_RETURNTRANSFER, true);
      curl_setopt($curl, CURLOPT_CONNECTTIMEOUT, 10);
      curl_setopt($curl, CURLOPT_TIMEOUT, 20);
      $answer = curl_exec($curl);
      curl_close($curl);
   } else {
      // Posted as well, so the secret never stands in an address that logs keep.
      $context = stream_context_create(array('http' => array(
         'method' => 'POST',
         'header' => "Content-Type: application/x-www-form-urlencoded\r\n",
         'content' => $fields,
         'timeout' => 20)));
      $answer = @file_get_contents($url, false, $context);
   }
   return is_string($answer) ? json_decode($answer, true) : null;
}
)php");
    out.Line();
}

void EmitCaptchaCheck(const PageContext& page, int level, PhpText& out)
{
    const CVellumoSettings& ext = page.settings;
    switch (ext.m_nCaptchaType) {
    case 1:
    case 2: EmitTypedCode(level, out); break;
    case 3:
        EmitService(page, level, out, u"recaptcha", u"g-recaptcha-response", kRecaptchaVerifyUrlSetting,
                    kRecaptchaVerifyUrl,
                    u" && isset($answer['action']) && $answer['action'] === 'review-vmx'"
                    u" && isset($answer['score']) && is_numeric($answer['score']) && $answer['score'] >= " +
                        CString(kMinimumScore),
                    u"'The reCAPTCHA wasn\\'t entered correctly. Please try again.'");
        break;
    case 4:
        EmitService(page, level, out, u"hcaptcha", u"h-captcha-response", kHcaptchaVerifyUrlSetting, kHcaptchaVerifyUrl,
                    u"", u"'The hCAPTCHA wasn\\'t entered correctly. Please try again.'");
        break;
    default: break;
    }
}

} // namespace zurozev::php
