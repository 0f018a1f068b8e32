// The post handler of the review page: receives the review form inside the server block,
// checks the CAPTCHA, sanitises and stores the review, sends the notification and redirects.
#pragma once
#include "core/CString.h"
#include "PhpText.h"

#include <string_view>

namespace zurozev::php {

struct PageContext;

void EmitPostHandler(const PageContext& page, PhpText& out);

// The redirect that ends a handled post: back to the page with `parameter` ("info" or "error")
// set to the message, which `messageLiteral` gives as a whole PHP literal.
void EmitPostRedirect(int level, std::u16string_view parameter, const CString& messageLiteral, PhpText& out);

} // namespace zurozev::php
