// The style element in the head of the review page's document, from the object's style settings.
#pragma once
#include "php/PhpText.h"

class CVellumoExtension;

namespace zurozev::php {

void EmitStyleBlock(const CVellumoExtension& ext, PhpText& out);

} // namespace zurozev::php
