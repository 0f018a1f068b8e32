// The post form of the review page: heading, name, star rating, title and comment, the CAPTCHA
// block of the chosen kind, the consent box and the submit button.
#pragma once
#include "PhpText.h"

namespace zurozev::php {

// The most characters the form takes for a name or a title; the post handler cuts to it too.
inline constexpr int kFieldLength = 50;

struct PageContext;

void EmitPostForm(const PageContext& page, int level, PhpText& out);

} // namespace zurozev::php
