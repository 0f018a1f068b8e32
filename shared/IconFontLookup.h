// The icon-font code both plug-ins build in: the built-in tables, the lookup over installed
// libraries, and the icon pictures as SVG.
#pragma once
#include "IconFontMap.h"
#include "IconSvg.h"
#include "IconTables.h"
