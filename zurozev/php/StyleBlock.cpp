// The style element of the page's head is built by a later change; until then this emits
// nothing and the page carries no style rules of its own.
#include "php/StyleBlock.h"

namespace zurozev::php {

void EmitStyleBlock(const CVellumoExtension&, PhpText&) {}

} // namespace zurozev::php
