// Numeric ids of the plug-in's own resources.
#pragma once

#define IDB_CAPTCHA_BADGE 31723 // 302 x 76, the CAPTCHA check-box badge of the preview
#define IDB_CAPTCHA_STRIPES 498 // 100 x 38, 8 bits: pale stripes behind the CAPTCHA sample
#define IDB_TOOLBAR 32688       // 16 x 16, the toolbar picture
