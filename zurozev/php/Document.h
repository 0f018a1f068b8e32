// The HTML document of the review page that follows the server block: head, navigation,
// list and form. `scriptFolder` is the sub-folder of the script files with a trailing "/",
// or empty.
#pragma once
#include "core/CString.h"
#include "php/PhpText.h"

class CVellumoExtension;

namespace zurozev::php {

void EmitDocument(const CVellumoExtension& ext, const CString& scriptFolder, PhpText& out);

} // namespace zurozev::php
