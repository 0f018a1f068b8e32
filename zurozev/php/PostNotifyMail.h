// The notification mail of a stored review: PHP's mail function (engine 0) or the mail
// library with its mail, qmail, sendmail or SMTP transport (engines 1 to 4).
#pragma once
#include "PhpText.h"

namespace zurozev::php {

struct PageContext;

void EmitNotifyMail(const PageContext& page, int level, PhpText& out);

} // namespace zurozev::php
