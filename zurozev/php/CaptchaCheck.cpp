#include "php/CaptchaCheck.h"

#include "VellumoSettings.h"
#include "php/PageContext.h"
#include "php/PageEncoding.h"
#include "PhpLiteral.h"
#include "PhpResource.h"
#include "php/PostHandler.h"

namespace zurozev::php {

namespace {

// reCAPTCHA v3 answers with a score from 0 (a bot) to 1 (a person); below this the post is
// refused as the service recommends for a default threshold.
constexpr char16_t kMinimumScore[] = u"0.5";

// Both image writers store the md5 under 'random_txt', so that key and the digest must change in
// all three places together. The comparison is by digest, so a code typed in the wrong case fails.
void EmitTypedCode(int level, PhpText& out)
{
    // Exact comparison: md5 texts such as "0e12..." are equal as numbers under ==. The code is
    // removed whether the check passes or fails, so each picture allows one guess.
    out.Line(level, u"$captcha_code = posted_text('captcha_code');");
    // hash_equals accepts strings only, so the isset and is_string tests come first; a session
    // without a digest then fails the check instead of stopping the script.
    out.Line(level, u"$captcha_valid = $captcha_code !== '' && isset($_SESSION['random_txt']) && "
                    u"is_string($_SESSION['random_txt']) && hash_equals($_SESSION['random_txt'], "
                    u"md5($captcha_code));");
    // Has to run before the redirect below, which ends the request and would leave the digest in
    // the session.
    out.Line(level, u"unset($_SESSION['random_txt'], $_POST['captcha_code']);");
    out.Line(level, u"if (!$captcha_valid) {");
    // The message is PHP source with its own quotes: \\' here becomes \' in the page, which PHP
    // reads as an apostrophe.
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
    EmitPhpPiece(out, 0, u"post-helpers.php", u"captcha-verify");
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
