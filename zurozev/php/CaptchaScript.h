// The text of "gb_captcha.php", the image script of the Advanced CAPTCHA.
#pragma once
#include "core/CString.h"

namespace zurozev::php {

struct PageContext;

// `fontFile` is the TrueType file of the CAPTCHA font (GetFontFileName).
CString BuildCaptchaScript(const PageContext& page, const CString& fontFile);

} // namespace zurozev::php
