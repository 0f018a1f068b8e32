// The Advanced CAPTCHA's design-time sample and the stretched image-list drawing, read back as
// pixels: the five characters in their colours left to right, turned by their angles, the
// shadow one pixel right and three down, the stripe background, a sample too narrow for the code.
#include "CaptchaSample.h"
#include "gdi/BitmapFile.h"
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Colours of "P", "3", "T", "8", "A" as COLORREF (the #RRGGBB of each, byte-swapped).
const COLORREF kColours[5] = {0x2068FF, 0x75098B, 0x845C23, 0x32CD32, 0xB60F33};
const COLORREF kShadow = 0x6F6F6F;

struct Sample {
    int width, height;
    std::vector<std::uint32_t> pixels;
    COLORREF At(int x, int y) const
    {
        std::uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels of exactly that colour: count, mean x and y, and the x-y covariance.
    struct Blob {
        int n = 0;
        double x = 0, y = 0, xx = 0, yy = 0, xy = 0;
        // The major axis's direction in degrees, counter-clockwise as the eye sees it.
        double Axis() const { return -0.5 * std::atan2(2 * xy, xx - yy) * 180 / M_PI; }
    };
    Blob Of(COLORREF c) const
    {
        Blob b;
        std::vector<std::pair<int, int>> at;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) == c)
                    at.emplace_back(x, y);
        b.n = int(at.size());
        for (auto [x, y] : at)
            b.x += x, b.y += y;
        if (b.n) {
            b.x /= b.n, b.y /= b.n;
            for (auto [x, y] : at) {
                b.xy += (x - b.x) * (y - b.y);
                b.xx += (x - b.x) * (x - b.x);
                b.yy += (y - b.y) * (y - b.y);
            }
            b.xy /= b.n, b.xx /= b.n, b.yy /= b.n;
        }
        return b;
    }
};

Sample Make(int width, int height, COLORREF background, int size, BOOL shadow, BOOL random, const char* png = nullptr)
{
    Canvas screen(4, 4);
    CDC dc;
    dc.Attach(screen.dc);
    const int objects = VmxLiveGdiObjectCount();
    std::unique_ptr<CBitmap> bitmap(
        CreateCaptchaBitmap(&dc, width, height, background, u"Verdana", size, shadow, random));
    EXPECT_EQ(VmxLiveGdiObjectCount(), objects + 1) << "only the sample itself stays";
    dc.Detach();
    Sample s{width, height, std::vector<std::uint32_t>(size_t(width) * size_t(height))};
    GetBitmapBits(*bitmap, LONG(s.pixels.size() * 4), s.pixels.data());
    if (png) {
        const std::string dir = std::string(VMX_BIN_DIR) + "/../artifacts";
        std::filesystem::create_directories(dir);
        vmx::gdi::WritePng(dir + "/" + png, width, height, s.pixels.data());
    }
    return s;
}

TEST(CaptchaSample, FiveColoursLeftToRightOverTheBackground)
{
    const COLORREF bg = RGB(240, 240, 240);
    const Sample s = Make(160, 38, bg, 16, FALSE, FALSE, "captcha-sample.png");
    double lastX = 0;
    for (int i = 0; i < 5; ++i) {
        const auto blob = s.Of(kColours[i]);
        EXPECT_GT(blob.n, 10) << i;
        EXPECT_GT(blob.x, lastX + 10) << "character " << i << " stands right of the one before";
        lastX = blob.x;
    }
    EXPECT_EQ(s.Of(kShadow).n, 0) << "no shadow";
    EXPECT_EQ(s.At(0, 0), bg);
    EXPECT_EQ(s.At(159, 37), bg);
    // The first character starts two pixels from the left: nothing of it in columns 0 and 1
    // above its turned foot (the P leans left by 35 degrees, so its top stays right of x = 2).
    for (int y = 0; y < 38; ++y)
        EXPECT_EQ(s.At(0, y), bg) << y;
}

TEST(CaptchaSample, GlyphsAreTurnedByTheirAngles)
{
    // Each character's major axis against the same character drawn upright: turned by its angle.
    const Sample s = Make(240, 70, RGB(255, 255, 255), 28, FALSE, FALSE, "captcha-sample-large.png");
    const struct {
        int index;
        const char16_t* letter;
        int angle;
    } letters[] = {{0, u"P", 35}, {2, u"T", 15}, {3, u"8", -20}};
    for (const auto& l : letters) {
        Canvas c(80, 80);
        HFONT f = CreateFontW(-MulDiv(28, 96, 72), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Verdana");
        SelectObject(c.dc, f);
        SetTextColor(c.dc, kColours[l.index]);
        SetBkMode(c.dc, TRANSPARENT);
        TextOutW(c.dc, 20, 10, l.letter, 1);
        SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
        const Sample upright{80, 80, c.Pixels()};
        double turn = s.Of(kColours[l.index]).Axis() - upright.Of(kColours[l.index]).Axis();
        turn = std::remainder(turn, 180.0);
        // Full-coverage pixels only: edges at an angle lose some, which blurs the axis a little.
        EXPECT_NEAR(turn, l.angle, 10.0) << CString(l.letter).ToUtf8();
    }
}

TEST(CaptchaSample, ShadowLiesOneRightAndThreeDownUnderTheCharacter)
{
    const COLORREF bg = RGB(255, 255, 255);
    const Sample plain = Make(160, 38, bg, 16, FALSE, FALSE);
    const Sample shadowed = Make(160, 38, bg, 16, TRUE, FALSE, "captcha-sample-shadow.png");
    const auto shadow = shadowed.Of(kShadow);
    ASSERT_GT(shadow.n, 20);
    // Every full shadow pixel, moved back by (1, 3), falls on the character's ink.
    int onInk = 0, total = 0;
    for (int y = 3; y < 38; ++y)
        for (int x = 1; x < 160; ++x)
            if (shadowed.At(x, y) == kShadow) {
                ++total;
                onInk += plain.At(x - 1, y - 3) != bg;
            }
    EXPECT_GE(onInk * 10, total * 9);
    // The coloured characters stay on top: their full pixels are the same in both.
    for (COLORREF c : kColours)
        EXPECT_EQ(shadowed.Of(c).n, plain.Of(c).n);
}

TEST(CaptchaSample, RandomBackgroundStretchesTheStripesAndIgnoresTheColour)
{
    const COLORREF bg = RGB(10, 10, 10);
    const Sample s = Make(200, 76, bg, 12, FALSE, TRUE, "captcha-sample-stripes.png");
    EXPECT_EQ(s.Of(bg).n, 0);
    // The corners are pale stripe colours; rows change colour down the picture, not across it.
    for (POINT p : {POINT{0, 0}, POINT{199, 0}, POINT{0, 75}, POINT{199, 75}}) {
        const COLORREF c = s.At(p.x, p.y);
        EXPECT_GT(GetRValue(c), 200);
        EXPECT_GT(GetGValue(c), 200);
        EXPECT_GT(GetBValue(c), 200);
    }
    EXPECT_EQ(s.At(0, 0), s.At(199, 0));
    int changes = 0;
    for (int y = 1; y < 76; ++y)
        changes += s.At(199, y) != s.At(199, y - 1);
    EXPECT_GT(changes, 8);
}

TEST(CaptchaSample, ANarrowSampleCutsTheCode)
{
    const Sample s = Make(40, 38, RGB(255, 255, 255), 16, FALSE, FALSE);
    EXPECT_GT(s.Of(kColours[0]).n, 10);
    EXPECT_EQ(s.Of(kColours[4]).n, 0) << "the A lies past the right edge";
}

TEST(CaptchaSample, DrawImageStretchedOverWhatTheTargetShows)
{
    // A 4 x 2 image: magenta (transparent) left half, blue right half.
    const std::uint32_t px[] = {0xFF00FF, 0xFF00FF, 0x0000FF, 0x0000FF, 0xFF00FF, 0xFF00FF, 0x0000FF, 0x0000FF};
    HBITMAP bm = VmxCreateBitmap(4, 2, px);
    CBitmap wrapper;
    wrapper.Attach(bm);
    CImageList list;
    list.Create(4, 2, ILC_COLOR24 | ILC_MASK, 0, 1);
    list.Add(&wrapper, RGB(255, 0, 255));
    struct Case {
        COLORREF fill;
        COLORREF left; // what the transparent half shows
    } cases[] = {{COLORREF(-1), RGB(255, 0, 0)}, {RGB(0, 255, 0), RGB(0, 255, 0)}};
    for (const Case& c : cases) {
        Canvas target(20, 10, RGB(255, 0, 0));
        CDC dc;
        dc.Attach(target.dc);
        const int mode = dc.GetStretchBltMode();
        DrawImageStretched(&dc, 2, 1, 8, 4, &list, 0, 4, 2, c.fill);
        EXPECT_EQ(dc.GetStretchBltMode(), mode) << "the stretch mode is put back";
        dc.Detach();
        EXPECT_EQ(target.At(2, 1), c.left);
        EXPECT_EQ(target.At(5, 4), c.left);
        EXPECT_EQ(target.At(6, 1), RGB(0, 0, 255));
        EXPECT_EQ(target.At(9, 4), RGB(0, 0, 255));
        EXPECT_EQ(target.At(10, 1), RGB(255, 0, 0));
        EXPECT_EQ(target.At(2, 5), RGB(255, 0, 0));
    }
    // Squeezed to half its width over the target: the copied background is the source-wide
    // strip at (x, y), squeezed with the image, so left and right average pairwise.
    Canvas target(20, 10, RGB(255, 0, 0));
    RECT strip{4, 0, 6, 10};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(target.dc, &strip, white);
    DeleteObject(white);
    CDC dc;
    dc.Attach(target.dc);
    DrawImageStretched(&dc, 2, 0, 2, 2, &list, 0, 4, 2, COLORREF(-1));
    dc.Detach();
    EXPECT_EQ(target.At(2, 0), RGB(255, 0, 0)) << "columns 2 and 3 of the target, both red";
    EXPECT_EQ(target.At(3, 0), RGB(0, 0, 255));
}

} // namespace
