// The review list of the review page: the records this request may see, newest first, one page
// of them with the administrator's action links, and the paging links.
#pragma once
#include "php/PhpText.h"

class CVellumoExtension;

namespace zurozev::php {

void EmitReviewList(const CVellumoExtension& ext, int level, PhpText& out);

} // namespace zurozev::php
