// PageContext: what the review page's emitters read, worked out once per page: the plug-in's
// settings (read only), the code page the page is written in, the store it uses and the rating
// icon's picture. The emitters take this, never the plug-in object.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

struct CVellumoSettings;

namespace zurozev::php {

struct PageContext {
    explicit PageContext(const CVellumoSettings& settings);

    const CVellumoSettings& settings;
    // The code page of the page's text (PageCodePage of the charset setting).
    UINT codePage;
    // Reviews in a MySQL table rather than the text store.
    bool mysql;
    // Visitors' addresses are kept and may be banned.
    bool banning;
    // The rating icon as an SVG picture (empty when its font cannot be read).
    CString iconSvg;
};

} // namespace zurozev::php
