// The CAPTCHA check at the start of the post handler: the typed code against the session's
// digest (Simple and Advanced), or the token against the reCAPTCHA or hCaptcha service.
#pragma once
#include "PhpText.h"

namespace zurozev::php {

struct PageContext;

// PHP functions the check calls (the verification request); nothing for kinds 0 to 2.
void EmitCaptchaHelpers(const PageContext& page, PhpText& out);
// The check itself at `level`: a failed check redirects with the kind's message and ends.
void EmitCaptchaCheck(const PageContext& page, int level, PhpText& out);

// Addresses the page asks by default, and the PHP configuration entries (php.ini or -d) that
// point the check at another address.
inline constexpr char16_t kRecaptchaVerifyUrl[] = u"https://www.google.com/recaptcha/api/siteverify";
inline constexpr char16_t kHcaptchaVerifyUrl[] = u"https://api.hcaptcha.com/siteverify";
inline constexpr char16_t kRecaptchaVerifyUrlSetting[] = u"zurozev.recaptcha_verify_url";
inline constexpr char16_t kHcaptchaVerifyUrlSetting[] = u"zurozev.hcaptcha_verify_url";

} // namespace zurozev::php
