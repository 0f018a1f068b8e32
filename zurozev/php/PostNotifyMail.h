// The notification mail of a stored review: PHP's mail function (engine 0) or the mail
// library with its mail, qmail, sendmail or SMTP transport (engines 1 to 4).
#pragma once
#include "php/PhpText.h"

class CVellumoExtension;

namespace zurozev::php {

void EmitNotifyMail(const CVellumoExtension& ext, int level, PhpText& out);

} // namespace zurozev::php
