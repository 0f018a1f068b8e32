// vmxhost edit draws its sheet with the icon fonts the host carries: the summary's icon-name
// list shows the chosen icon's own glyph beside its name.
#include "HostRun.h"
#include "PngRead.h"

#include "Canvas.h"
#include "gdi/Font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

struct Offset {
    int x, y;
    bool ink;
};

bool Dark(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 128;
}

// The star (U+F005) as the list draws it: "FontAwesome" at 12 points (16 pixels at 96 dpi),
// dark on light, as a mask of its ink box.
std::vector<Offset> StarMask()
{
    VmxAddApplicationFonts(VMX_BIN_DIR "/vmxhost-data/fonts/fontawesome-webfont.ttf");
    Canvas canvas(48, 48);
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    std::memcpy(lf.lfFaceName, u"FontAwesome", sizeof(u"FontAwesome"));
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT r{12, 12, 48, 48};
    DrawTextW(canvas.dc, u"\xF005", 1, &r, DT_SINGLELINE | DT_NOCLIP);
    SelectObject(canvas.dc, old);
    DeleteObject(font);
    RECT box{};
    canvas.Ink(RGB(255, 255, 255), &box);
    std::vector<Offset> mask;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            COLORREF c = canvas.At(x, y);
            mask.push_back({x - int(box.left), y - int(box.top), GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128});
        }
    return mask;
}

bool Contains(const Png& shot, const std::vector<Offset>& mask)
{
    int w = 0, h = 0;
    for (const Offset& o : mask)
        w = std::max(w, o.x + 1), h = std::max(h, o.y + 1);
    for (int y = 0; y + h <= shot.height; ++y)
        for (int x = 0; x + w <= shot.width; ++x) {
            bool all = true;
            for (size_t i = 0; all && i < mask.size(); ++i) {
                const Offset& o = mask[i];
                all = Dark(shot.rgb[size_t(y + o.y) * size_t(shot.width) + size_t(x + o.x)]) == o.ink;
            }
            if (all)
                return true;
        }
    return false;
}

TEST(HostEditPictureTest, TheIconNameListShowsTheIconsGlyphInTheHostsIconFont)
{
    TempDir dir;
    const std::string project = dir / "site.json";
    ASSERT_EQ(Host("new '" + project + "' Verdicta").status, 0);
    const std::string png = dir / "sheet.png";
    std::ofstream(dir / "steps.txt") << "snapshot " << png << "\ncancel\n";
    HostRun run = Host("edit '" + project + "' 1 '" + (dir / "steps.txt") + "'");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    Png shot = ReadPng(png);
    ASSERT_GT(shot.width, 0);
    std::vector<Offset> star = StarMask();
    int ink = 0;
    for (const Offset& o : star)
        ink += o.ink;
    ASSERT_GT(ink, 60) << "a solid star";
    EXPECT_TRUE(Contains(shot, star)) << "the default icon \"star\" shows its glyph";
}

} // namespace
