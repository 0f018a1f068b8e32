#include "php/ReviewPage.h"

#include "php/Document.h"
#include "php/ServerBlock.h"

namespace zurozev::php {

CString BuildReviewPage(const CVellumoExtension& ext, const CString& scriptFolder)
{
    PhpText page;
    EmitServerBlock(ext, page);
    EmitDocument(ext, scriptFolder, page);
    return page.Text();
}

} // namespace zurozev::php
