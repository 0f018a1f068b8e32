// The Simple CAPTCHA: a four-digit code that the review page draws with GD into
// "gb_captcha.png" while it writes the post form, keeping the code's digest in the session.
#pragma once
#include "core/CString.h"
#include "PhpText.h"

namespace zurozev::php {

struct PageContext;

// PHP statements at `level` that draw a new code and picture (the form then shows it).
void EmitSimpleCaptchaImage(const PageContext& page, int level, PhpText& out);
// The picture's address inside a double-quoted PHP literal of the form's echo: a new query each
// time, so browsers never show an older picture from their cache.
CString SimpleCaptchaImageSource();

} // namespace zurozev::php
