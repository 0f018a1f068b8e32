// The preview's page background: a colour, or the picture stretched over the rectangle and
// tiled over that, with its transparency; pictures loaded once and loads retried at every
// paint; and the GDI+ start-ups that background pictures cause.
#include "VellumoExtension.h"

#include "gdi/BitmapFile.h"
#include "gdi/GdiPlusStartup.h"

#include "support/Canvas.h"
#include "support/JpegFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/PngFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

extern "C" CVellumoExtension* CreateExtensionObject();
extern "C" void DeleteExtensionObject(CVellumoExtension* object);

namespace {

// Opens the protected background painter to the test.
struct Probe : CVellumoExtension {
    using CVellumoExtension::DrawBackground;
};

struct Object {
    Probe* p = static_cast<Probe*>(CreateExtensionObject());
    ~Object() { DeleteExtensionObject(p); }
    Probe* operator->() const { return p; }
};

struct Rgba {
    int r, g, b, a;
};

// Straight colour over an opaque one: c x a/255 + ground x (1 - a/255), unrounded.
double Over(double colour, double alpha, double ground)
{
    return colour * alpha / 255 + ground * (1 - alpha / 255);
}

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override { VmxSetScreenDpi(96, 96); }
    TempDir m_dir;
};

TEST_F(BackgroundTest, APngIsStretchedThenTiledWithItsTransparency)
{
    // 3 x 2 picture: opaque, half and fully transparent pixels.
    const Rgba picture[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
                                {{10, 20, 30, 64}, {200, 100, 50, 255}, {90, 90, 90, 200}}};
    PngSpec spec = MakePng(3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    for (const auto& row : picture)
        for (const Rgba& p : row)
            spec.rows.insert(spec.rows.end(), {BYTE(p.r), BYTE(p.g), BYTE(p.b), BYTE(p.a)});
    WriteFile(m_dir / "tile.png", EncodePng(spec));

    Object object;
    object->m_bTransparent = FALSE;
    object->m_strBackgroundImage = m_dir.Wide("tile.png");
    const int W = 11, H = 7;
    const COLORREF ground = RGB(40, 80, 160);
    Canvas canvas(W + 2, H + 2, ground);
    const RECT rect{1, 1, 1 + W, 1 + H};
    object->DrawBackground(CDC::FromHandle(canvas.dc), &rect);
    ASSERT_TRUE(object->m_imgBackground.IsLoaded());

    // Each pixel: the tile's pixel (x mod 3, y mod 2) over the stretched picture's pixel
    // (the one whose area starts under it: floor(x x 3 / W), floor(y x 2 / H)) over the ground,
    // within the three roundings to whole levels (premultiplying and two blends).
    const int groundRgb[3] = {40, 80, 160};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgba& stretched = picture[y * 2 / H][x * 3 / W];
            const Rgba& tile = picture[y % 2][x % 3];
            const int s[3] = {stretched.r, stretched.g, stretched.b}, t[3] = {tile.r, tile.g, tile.b};
            const COLORREF got = canvas.At(1 + x, 1 + y);
            const int gotRgb[3] = {GetRValue(got), GetGValue(got), GetBValue(got)};
            for (int c = 0; c < 3; ++c) {
                const double expected = Over(t[c], tile.a, Over(s[c], stretched.a, groundRgb[c]));
                EXPECT_LE(std::abs(gotRgb[c] - expected), 1.5) << "x " << x << " y " << y << " channel " << c;
            }
        }
    // Outside the rectangle the ground stays.
    EXPECT_EQ(canvas.Count(ground, 0, 0, W + 2, 1), W + 2);
    EXPECT_EQ(canvas.Count(ground, 0, H + 1, W + 2, H + 2), W + 2);
    EXPECT_EQ(canvas.Count(ground, 0, 0, 1, H + 2), H + 2);
    EXPECT_EQ(canvas.Count(ground, W + 1, 0, W + 2, H + 2), H + 2);
}

TEST_F(BackgroundTest, ThePreviewDrawsTheFormOverATiledTransparentPicture)
{
    // 16 x 16: a red ring (alpha 160) on a clear ground, and an opaque blue corner square.
    PngSpec spec = MakePng(16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    auto pixel = [](int x, int y) -> Rgba {
        if (x < 4 && y < 4)
            return {0, 0, 200, 255};
        const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
        return d >= 16 && d <= 36 ? Rgba{220, 0, 0, 160} : Rgba{0, 0, 0, 0};
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgba p = pixel(x, y);
            spec.rows.insert(spec.rows.end(), {BYTE(p.r), BYTE(p.g), BYTE(p.b), BYTE(p.a)});
        }
    WriteFile(m_dir / "ring.png", EncodePng(spec));

    Object object;
    object->m_bTransparent = FALSE;
    object->m_nBorderWidth = 0;
    object->m_strBackgroundImage = m_dir.Wide("ring.png");
    const int W = 400, H = 560;
    Canvas canvas(W, H);
    const RECT rect{0, 0, W, H};
    object->Draw(canvas.dc, &rect);
    const std::string artifacts = std::string(VMX_BIN_DIR) + "/../artifacts";
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(VmxSaveBitmap(canvas.bitmap, CString::FromUtf8(artifacts + "/zurozev-background-png.png")));

    // In the top margin, above the form: the tile over the stretched copy over white.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < W; x += 7) {
            const Rgba stretched = pixel(x * 16 / W, y * 16 / H), tile = pixel(x % 16, y % 16);
            const int s[3] = {stretched.r, stretched.g, stretched.b}, t[3] = {tile.r, tile.g, tile.b};
            const COLORREF got = canvas.At(x, y);
            const int gotRgb[3] = {GetRValue(got), GetGValue(got), GetBValue(got)};
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(std::abs(gotRgb[c] - Over(t[c], tile.a, Over(s[c], stretched.a, 255))), 1.5)
                    << "x " << x << " y " << y << " channel " << c;
        }
}

TEST_F(BackgroundTest, AJpegIsTiledByThePictureLoaderAndKeepsTheHolderInThatMode)
{
    // 8 x 8 halves of two colours, which JPEG keeps within a few levels.
    std::vector<std::uint32_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[size_t(y * 16 + x)] = x < 8 ? 0xE03010 : 0x1050C0;
    WriteFile(m_dir / "tile.jpg", EncodeJpeg(16, 8, pixels));
    Object object;
    object->m_bTransparent = FALSE;
    object->m_strBackgroundImage = m_dir.Wide("tile.jpg");
    Canvas canvas(40, 12, RGB(0, 0, 0));
    const RECT rect{0, 0, 40, 12};
    object->DrawBackground(CDC::FromHandle(canvas.dc), &rect);
    EXPECT_FALSE(object->m_imgBackground.m_bUseGdiPlus);
    for (int x : {2, 12, 19, 28, 34, 37}) // away from the colour edges, which JPEG blurs
        for (int y : {3, 10}) {
            const COLORREF got = canvas.At(x, y);
            const bool first = (x % 16) < 8;
            EXPECT_NEAR(GetRValue(got), first ? 0xE0 : 0x10, 6) << x << "," << y;
            EXPECT_NEAR(GetBValue(got), first ? 0x10 : 0xC0, 6) << x << "," << y;
        }

    // The background changes to a PNG: the holder, freed, loads it with the picture loader,
    // which cannot read PNG, so nothing is drawn.
    PngSpec spec = MakePng(1, 1, PNG_COLOR_TYPE_RGB, 8);
    spec.rows = {255, 255, 255};
    WriteFile(m_dir / "white.png", EncodePng(spec));
    object->m_imgBackground.Free();
    object->m_strBackgroundImage = m_dir.Wide("white.png");
    Canvas after(4, 4, RGB(1, 2, 3));
    const RECT small{0, 0, 4, 4};
    object->DrawBackground(CDC::FromHandle(after.dc), &small);
    EXPECT_FALSE(object->m_imgBackground.IsLoaded());
    EXPECT_EQ(after.Count(RGB(1, 2, 3)), 16);
}

TEST_F(BackgroundTest, ColourTransparencyAndPicturesThatCannotBeLoaded)
{
    Object object;
    object->m_bTransparent = FALSE;
    object->m_crBackground = RGB(12, 34, 56);
    const RECT rect{1, 1, 3, 3};
    struct Case {
        const char* name;
        BOOL transparent;
        CString image;
        int filled; // pixels of the background colour
    } cases[] = {
        {"colour", FALSE, u"", 4},
        {"transparent", TRUE, u"", 0},
        {"missing picture: no colour either", FALSE, m_dir.Wide("missing.png"), 0},
        {"https is no address", FALSE, u"https://127.0.0.1:9/a.png", 0},
        {"transparent with a missing picture", TRUE, m_dir.Wide("missing.png"), 0},
    };
    for (const Case& c : cases) {
        object->m_bTransparent = c.transparent;
        object->m_strBackgroundImage = c.image;
        object->m_imgBackground.Free();
        Canvas canvas(4, 4, RGB(255, 255, 255));
        object->DrawBackground(CDC::FromHandle(canvas.dc), &rect);
        EXPECT_EQ(canvas.Count(RGB(12, 34, 56)), c.filled) << c.name;
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 16 - c.filled) << c.name;
    }
}

// A path from a project file may name a FIFO, a device or a folder: the paint ends at once with
// no picture, in either of the holder's modes. Should a load wait on a FIFO after all, a
// watchdog opens the FIFO's other end after a few seconds, so the test fails instead of hanging.
TEST_F(BackgroundTest, APathThatNamesNoRegularFileEndsThePaintAtOnceWithNoPicture)
{
    const std::string fifoPng = m_dir / "fifo.png", fifoBmp = m_dir / "fifo.bmp";
    ASSERT_EQ(mkfifo(fifoPng.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(fifoBmp.c_str(), 0600), 0);
    std::filesystem::create_directory(m_dir / "folder.png");
    std::filesystem::create_directory(m_dir / "folder.jpg");
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"FIFO named .png", fifoPng},
        {"FIFO named .bmp", fifoBmp},
        {"device", "/dev/zero"},
        {"device named .png", "/dev/null"},
        {"folder named .png", m_dir / "folder.png"},
        {"folder named .jpg", m_dir / "folder.jpg"},
    };

    std::mutex lock;
    std::condition_variable finished;
    bool done = false, waitedTooLong = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> guard(lock);
        if (finished.wait_for(guard, std::chrono::seconds(10), [&] { return done; }))
            return;
        waitedTooLong = true;
        do { // until the cases are done, a reader blocked on either FIFO finds it empty
            for (const std::string& fifo : {fifoPng, fifoBmp})
                if (const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                    close(fd);
        } while (!finished.wait_for(guard, std::chrono::milliseconds(100), [&] { return done; }));
    });
    for (const Case& c : cases) {
        Object object;
        object->m_bTransparent = FALSE;
        object->m_crBackground = RGB(12, 34, 56);
        object->m_strBackgroundImage = CString::FromUtf8(c.path);
        Canvas canvas(4, 4, RGB(255, 255, 255));
        const RECT rect{0, 0, 4, 4};
        object->DrawBackground(CDC::FromHandle(canvas.dc), &rect);
        EXPECT_FALSE(object->m_imgBackground.IsLoaded()) << c.name;
        EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 16) << c.name << ": neither a picture nor the colour";
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    EXPECT_FALSE(waitedTooLong) << "a load waited on a FIFO";
}

TEST_F(BackgroundTest, AnAddressIsRequestedAtEveryPaintUntilItLoads)
{
    PngSpec spec = MakePng(2, 2, PNG_COLOR_TYPE_RGB, 8);
    spec.rows.assign(12, 0x80);
    const std::string png = EncodePng(spec);
    std::atomic<int> failuresLeft{2};
    LoopbackHttpServer server([&](const std::string&) -> LoopbackHttpServer::Response {
        if (failuresLeft > 0) {
            --failuresLeft;
            return {503, "busy", ""};
        }
        return {200, png, ""};
    });
    TempDir temp;
    ScopedEnv tmpdir("TMPDIR", temp.path());

    Object object;
    object->m_bTransparent = FALSE;
    object->m_strBackgroundImage = CString::FromUtf8(server.Url("/img/back.png"));
    const RECT rect{0, 0, 4, 4};
    const int expectedRequests[] = {1, 2, 3, 3, 3};
    const bool drawn[] = {false, false, true, true, true};
    for (int paint = 0; paint < 5; ++paint) {
        Canvas canvas(4, 4, RGB(0, 0, 0));
        object->DrawBackground(CDC::FromHandle(canvas.dc), &rect);
        EXPECT_EQ(server.Requests("/img/back.png"), expectedRequests[paint]) << "paint " << paint;
        EXPECT_EQ(canvas.Count(RGB(0x80, 0x80, 0x80)), drawn[paint] ? 16 : 0) << "paint " << paint;
    }
    EXPECT_EQ(ReadFile(temp / "back.png"), png);
}

TEST_F(BackgroundTest, BackgroundPicturesStartGdiPlusOnceAndTheLastImageShutsItDown)
{
    using vmx::gdiplus::GetStartupCounters;
    PngSpec spec = MakePng(1, 1, PNG_COLOR_TYPE_RGB, 8);
    spec.rows = {1, 2, 3};
    WriteFile(m_dir / "a.png", EncodePng(spec));
    const CString png = m_dir.Wide("a.png");
    const RECT rect{0, 0, 2, 2};
    Canvas canvas(2, 2);
    auto paint = [&](Object& o) {
        o->m_bTransparent = FALSE;
        o->m_strBackgroundImage = png;
        o->DrawBackground(CDC::FromHandle(canvas.dc), &rect);
    };
    const auto start = GetStartupCounters();

    {
        Object plain1, plain2;
        const RECT r{0, 0, 1, 1};
        plain1->DrawBackground(CDC::FromHandle(canvas.dc), &r); // a colour only
    }
    EXPECT_EQ(GetStartupCounters().startups, start.startups) << "objects without pictures start nothing";

    auto first = std::make_unique<Object>();
    auto second = std::make_unique<Object>();
    paint(*first);
    paint(*second);
    EXPECT_EQ(GetStartupCounters().startups, start.startups + 1) << "the second picture finds GDI+ running";
    EXPECT_EQ(GetStartupCounters().running, start.running + 1);
    first.reset();
    EXPECT_EQ(GetStartupCounters().running, start.running + 1) << "one image is still alive";
    second.reset();
    EXPECT_EQ(GetStartupCounters().running, start.running) << "the last image shuts GDI+ down";
    EXPECT_EQ(GetStartupCounters().shutdowns, start.shutdowns + 1);

    Object third;
    paint(third);
    EXPECT_EQ(GetStartupCounters().startups, start.startups + 2) << "started again";
    EXPECT_EQ(GetStartupCounters().running, start.running + 1);
}

} // namespace
