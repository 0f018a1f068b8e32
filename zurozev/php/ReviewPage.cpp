/*
 * Writes both parts into one PhpText, server block first, because its session and redirect headers
 * must precede any page output.
 */
#include "php/ReviewPage.h"

#include "php/Document.h"
#include "php/PageContext.h"
#include "php/ServerBlock.h"

namespace zurozev::php {

CString BuildReviewPage(const PageContext& page, const CString& scriptFolder)
{
    PhpText text;
    EmitServerBlock(page, text);
    EmitDocument(page, scriptFolder, text);
    return text.Text();
}

} // namespace zurozev::php
