// The style element in the head of the review page's document, from the object's style settings.
#pragma once
#include "PhpText.h"

namespace zurozev::php {

struct PageContext;

void EmitStyleBlock(const PageContext& page, PhpText& out);

} // namespace zurozev::php
