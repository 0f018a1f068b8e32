// The style block in the head of the review page's document.
#pragma once
#include "php/PhpText.h"

class CVellumoExtension;

namespace zurozev::php {

void EmitStyleBlock(const CVellumoExtension& ext, PhpText& out);

} // namespace zurozev::php
