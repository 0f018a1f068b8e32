// The whole review page: the server block (with the post handler) followed by the document.
#pragma once
#include "core/CString.h"

namespace zurozev::php {

struct PageContext;

// `scriptFolder` is the sub-folder of the script files with a trailing "/", or empty.
CString BuildReviewPage(const PageContext& page, const CString& scriptFolder);

} // namespace zurozev::php
