// The Simple CAPTCHA: a four-digit code that the review page draws with GD while it writes the
// post form, keeping the code's digest in the session. The picture travels inside the form as
// a data address, so each visitor sees their own code and no file is left behind.
#pragma once
#include "core/CString.h"
#include "PhpText.h"

namespace zurozev::php {

struct PageContext;

// PHP statements at `level` that draw a new code and set $captcha_image to the picture's data
// address, or to '' (logged) when GD cannot make it.
void EmitSimpleCaptchaImage(const PageContext& page, int level, PhpText& out);
// The picture's address inside a double-quoted PHP literal of the form's echo.
CString SimpleCaptchaImageSource();
// The form's words when the picture could not be made.
inline constexpr char16_t kCaptchaImageFailed[] = u"The CAPTCHA image could not be made. Please try again later.";

} // namespace zurozev::php
