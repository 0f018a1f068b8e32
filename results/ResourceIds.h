// Numeric ids of the plug-in's own resources.
#pragma once

#define IDB_TOOLBAR 32690 // 16 x 16, the toolbar picture
