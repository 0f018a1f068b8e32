// The HTML document of the review page that follows the server block: head, navigation,
// list and form. `scriptFolder` is the sub-folder of the script files with a trailing "/",
// or empty.
#pragma once
#include "core/CString.h"
#include "PhpText.h"

namespace zurozev::php {

struct PageContext;

void EmitDocument(const PageContext& page, const CString& scriptFolder, PhpText& out);

} // namespace zurozev::php
