// The text of "gb_captcha.php", the image script of the Advanced CAPTCHA.
#pragma once
#include "core/CString.h"

class CVellumoExtension;

namespace zurozev::php {

CString BuildCaptchaScript(const CVellumoExtension& ext);

} // namespace zurozev::php
