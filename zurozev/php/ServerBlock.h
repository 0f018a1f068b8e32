// The server block that opens the review page: configuration from the settings, the store and
// database helpers, administrator login and logout, and the administrator actions; the post
// handler is written inside it.
#pragma once
#include "PhpText.h"

namespace zurozev::php {

struct PageContext;

void EmitServerBlock(const PageContext& page, PhpText& out);

} // namespace zurozev::php
