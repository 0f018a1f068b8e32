// The review list of the review page: the records this request may see, newest first, one page
// of them with the administrator's action links, and the paging links.
#pragma once
#include "PhpText.h"

namespace zurozev::php {

struct PageContext;

void EmitReviewList(const PageContext& page, int level, PhpText& out);

} // namespace zurozev::php
