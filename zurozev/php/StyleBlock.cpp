// Placeholder until the style block is written: the document's head holds no style rules yet.
#include "php/StyleBlock.h"

namespace zurozev::php {

void EmitStyleBlock(const CVellumoExtension&, PhpText&) {}

} // namespace zurozev::php
