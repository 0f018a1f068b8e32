// The server block that opens the review page: configuration from the settings, the store and
// database helpers, administrator login and logout, and the administrator actions; the post
// handler is written inside it.
#pragma once
#include "php/PhpText.h"

class CVellumoExtension;

namespace zurozev::php {

void EmitServerBlock(const CVellumoExtension& ext, PhpText& out);

} // namespace zurozev::php
