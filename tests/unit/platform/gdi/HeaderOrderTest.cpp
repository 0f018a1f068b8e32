// The GDI+ header and the font header name the face-name size once: both include in either
// order, and the GDI+ family name fills the same buffer a LOGFONTW holds.
#include "gdi/GdiPlus.h"
#include "gdi/Font.h"

#include <gtest/gtest.h>

TEST(HeaderOrder, GdiPlusBeforeFontSharesTheFaceNameSize)
{
    static_assert(sizeof(LOGFONTW::lfFaceName) == 32 * sizeof(WCHAR));
    LOGFONTW font{};
    EXPECT_EQ(sizeof(font.lfFaceName) / sizeof(font.lfFaceName[0]), size_t(LF_FACESIZE));
}
