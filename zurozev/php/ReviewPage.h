// The whole review page: the server block (with the post handler) followed by the document.
#pragma once
#include "core/CString.h"

class CVellumoExtension;

namespace zurozev::php {

// `scriptFolder` is the sub-folder of the script files with a trailing "/", or empty.
CString BuildReviewPage(const CVellumoExtension& ext, const CString& scriptFolder);

} // namespace zurozev::php
