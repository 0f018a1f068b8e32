// CImageHolder: PNG names through GDI+, other names through the picture loader for good,
// sizes for a device context, failures that leave it empty, and addresses downloaded into the
// temporary folder.
#include "ImageHolder.h"

#include "gdi/BitmapFile.h"

#include "support/Canvas.h"
#include "support/JpegFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/PngFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string SmallPng(int width, int height)
{
    PngSpec spec = MakePng(width, height, PNG_COLOR_TYPE_RGB, 8);
    spec.rows.assign(size_t(width) * size_t(height) * 3, 0x40);
    return EncodePng(spec);
}

std::string SmallJpeg(int width, int height)
{
    return EncodeJpeg(width, height, std::vector<std::uint32_t>(size_t(width) * size_t(height), 0x336699));
}

TEST(IsPngFile, TheTextAfterTheLastDotUpperCased)
{
    struct Case {
        const char16_t* name;
        BOOL png;
    } cases[] = {
        {u"a.png", TRUE},          {u"C:\\x\\b.PnG", TRUE}, {u"PNG", TRUE}, {u"png", TRUE},     {u"a.png.jpg", FALSE},
        {u"apng", FALSE},          {u"a.", FALSE},          {u"", FALSE},   {u"a.png ", FALSE}, {u"x.png/pic", FALSE},
        {u"http://h/p.PNG", TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPngFile(c.name), c.png) << CString(c.name).ToUtf8();
    EXPECT_FALSE(IsPngFile(nullptr));
}

class ImageHolderTest : public ::testing::Test {
protected:
    void SetUp() override { VmxSetScreenDpi(96, 96); }
    void TearDown() override { VmxSetScreenDpi(96, 96); }
    CString File(const std::string& name, const std::string& bytes)
    {
        WriteFile(m_dir / name, bytes);
        return m_dir.Wide(name);
    }
    TempDir m_dir;
};

TEST_F(ImageHolderTest, APngLoadsThroughGdiPlusAtItsPixelSize)
{
    CImageHolder holder;
    EXPECT_TRUE(holder.m_bUseGdiPlus) << "GDIPLUS.DLL can be loaded";
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_TRUE(holder.Load(File("a.png", SmallPng(5, 3))));
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_FALSE(holder.m_image.IsNull());
    EXPECT_EQ(holder.m_pPict, nullptr);
    VmxSetScreenDpi(144, 144);
    Canvas canvas(4, 4);
    const CSize size = holder.GetSize(CDC::FromHandle(canvas.dc));
    EXPECT_EQ(size.cx, 5) << "whatever the device's resolution";
    EXPECT_EQ(size.cy, 3);
    holder.Free();
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_TRUE(holder.m_bUseGdiPlus);
}

TEST_F(ImageHolderTest, AJpegSwitchesToThePictureLoaderForGood)
{
    CImageHolder holder;
    EXPECT_TRUE(holder.Load(File("b.jpg", SmallJpeg(6, 4))));
    EXPECT_FALSE(holder.m_bUseGdiPlus);
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_NE(holder.m_pPict, nullptr);
    EXPECT_TRUE(holder.m_image.IsNull());
    // HIMETRIC 6 x 2540 / 96 = 158.75 -> 159 and 4 -> 106; back at 96 dpi: 6 x 4, at 192: 12 x 8.
    Canvas canvas(4, 4);
    CSize size = holder.GetSize(CDC::FromHandle(canvas.dc));
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(size.cy, 4);
    VmxSetScreenDpi(192, 192);
    size = holder.GetSize(CDC::FromHandle(canvas.dc));
    EXPECT_EQ(size.cx, 12);
    EXPECT_EQ(size.cy, 8);
    VmxSetScreenDpi(96, 96);

    // A PNG later goes to the picture loader too, which cannot decode it: TRUE, not loaded.
    holder.Free();
    EXPECT_TRUE(holder.Load(File("c.png", SmallPng(2, 2))));
    EXPECT_FALSE(holder.m_bUseGdiPlus);
    EXPECT_FALSE(holder.IsLoaded());
}

TEST_F(ImageHolderTest, FailuresLeaveTheHolderEmpty)
{
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        BOOL result;
        BOOL gdiPlusAfter;
    } cases[] = {
        {"missing PNG", "missing.png", "", FALSE, TRUE},
        {"damaged PNG, never tried as a picture", "bad.png", "\x89PNG\r\n\x1a\n", FALSE, TRUE},
        {"missing JPEG", "missing.jpg", "", FALSE, FALSE},
        {"empty JPEG", "empty.jpg", "", FALSE, FALSE},
        {"undecodable picture", "text.bmp", "not a bitmap", TRUE, FALSE},
    };
    for (const Case& c : cases) {
        CImageHolder holder;
        if (c.file.rfind("missing", 0) != 0)
            WriteFile(m_dir / c.file, c.bytes);
        EXPECT_EQ(holder.Load(m_dir.Wide(c.file)), c.result) << c.name;
        EXPECT_FALSE(holder.IsLoaded()) << c.name;
        EXPECT_EQ(holder.m_bUseGdiPlus, c.gdiPlusAfter) << c.name;
    }
    CImageHolder folder;
    EXPECT_FALSE(folder.Load(m_dir.Wide(""))) << "a folder is no picture file";
}

TEST_F(ImageHolderTest, AddressesAreDownloadedIntoTheTemporaryFolder)
{
    const std::string png = SmallPng(3, 2);
    LoopbackHttpServer server([&](const std::string& path) -> LoopbackHttpServer::Response {
        if (path == "/pics/Pic.PnG")
            return {200, png, ""};
        return {404, "", ""};
    });
    TempDir temp;
    ScopedEnv tmpdir("TMPDIR", temp.path() + "/");

    // The scheme in capitals, the extension in mixed case: an address, loaded in GDI+ mode.
    CImageHolder holder;
    const std::string address = "HTTP://127.0.0.1:" + std::to_string(server.port()) + "/pics/Pic.PnG";
    EXPECT_TRUE(holder.Load(CString::FromUtf8(address)));
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_TRUE(holder.m_bUseGdiPlus);
    EXPECT_EQ(ReadFile(temp / "Pic.PnG"), png);
    EXPECT_EQ(server.Requests("/pics/Pic.PnG"), 1);

    // Names that are no file of their own are refused before any request.
    const std::string base = server.Url("/pics/");
    for (const std::string& refused : {base, base + ".", base + "..", base + "sub\\.."}) {
        CImageHolder other;
        EXPECT_FALSE(other.Load(CString::FromUtf8(refused))) << refused;
        EXPECT_FALSE(other.IsLoaded()) << refused;
    }
    EXPECT_EQ(server.Requests("/pics/"), 0);
    EXPECT_EQ(server.Requests("/pics/.."), 0);

    // A failed download: FALSE and no file.
    CImageHolder missing;
    EXPECT_FALSE(missing.Load(CString::FromUtf8(server.Url("/none.png"))));
    EXPECT_EQ(server.Requests("/none.png"), 1);
    EXPECT_FALSE(Exists(temp / "none.png"));

    // A temporary folder whose path reads like an address: the downloaded file is still a file.
    {
        std::filesystem::create_directories(temp / "http:/x");
        ScopedEnv odd("TMPDIR", temp / "http://x");
        CImageHolder holder2;
        EXPECT_TRUE(holder2.Load(CString::FromUtf8(address)));
        EXPECT_TRUE(holder2.IsLoaded());
        EXPECT_EQ(ReadFile(temp / "http:/x/Pic.PnG"), png);
    }

    // "https://" is not an address: it is opened as a file name, and fails without a request.
    CImageHolder secure;
    EXPECT_FALSE(
        secure.Load(CString::FromUtf8("https://127.0.0.1:" + std::to_string(server.port()) + "/pics/Pic.PnG")));
    EXPECT_EQ(server.Requests("/pics/Pic.PnG"), 2) << "only the two loads above asked";
}

} // namespace
