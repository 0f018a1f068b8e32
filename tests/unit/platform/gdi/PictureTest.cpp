// The OLE picture loader: BMP and JPEG pictures, their HIMETRIC size, drawing the whole picture
// or its top-left part, and the bytes and interfaces it refuses.
#include "gdi/Picture.h"

#include "gdi/BitmapFile.h"

#include "support/Canvas.h"

#include "support/JpegFixture.h"

#include <gtest/gtest.h>

namespace {

IPicture* Load(const std::string& bytes, HRESULT* result = nullptr)
{
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size()));
    void* picture = nullptr;
    const HRESULT hr = OleLoadPicture(stream, LONG(bytes.size()), FALSE, IID_IPicture, &picture);
    stream->Release();
    if (result)
        *result = hr;
    return static_cast<IPicture*>(picture);
}

// 3 x 2: red, green, blue over white, black, grey.
const std::vector<std::uint32_t> kPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};

class Picture : public ::testing::Test {
protected:
    void SetUp() override { VmxSetScreenDpi(96, 96); }
};

TEST_F(Picture, ABmpHasItsHimetricSizeAndDrawsWholeOrInPart)
{
    IPicture* picture = Load(vmx::gdi::EncodeBmp(3, 2, kPixels.data()));
    ASSERT_NE(picture, nullptr);
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    EXPECT_EQ(width, 79) << "3 px x 2540 / 96 = 79.4";
    EXPECT_EQ(height, 53) << "2 px x 2540 / 96 = 52.9";

    CPictureHolder holder;
    holder.m_pPict = picture;
    Canvas whole(3, 2, RGB(7, 7, 7));
    CDC* dc = CDC::FromHandle(whole.dc);
    holder.Render(dc, RECT{0, 0, 3, 2}, RECT{0, 0, 3, 2});
    EXPECT_EQ(whole.Pixels(), kPixels);

    // The top-left 2 x 1 at its own size, placed at (1, 1): origin y = height - 1 and a negative
    // source height, as HIMETRIC runs upward.
    Canvas part(3, 2, RGB(7, 7, 7));
    EXPECT_EQ(picture->Render(part.dc, 1, 1, 2, 1, 0, height - 1, MulDiv(2540, 2, 96), -MulDiv(2540, 1, 96), nullptr),
              S_OK);
    EXPECT_EQ(part.Pixels(), (std::vector<std::uint32_t>{0x070707, 0x070707, 0x070707, 0x070707, 0xFF0000, 0x00FF00}));

    // A source that runs downward or a target of no size is refused.
    EXPECT_EQ(picture->Render(part.dc, 0, 0, 2, 1, 0, 0, width, height, nullptr), E_INVALIDARG);
    EXPECT_EQ(picture->Render(part.dc, 0, 0, 0, 1, 0, height - 1, width, -height, nullptr), E_INVALIDARG);
}

TEST_F(Picture, AJpegDecodesToItsColours)
{
    // Blocks of 8 x 8 of one colour survive JPEG coding within a few levels.
    std::vector<std::uint32_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[size_t(y * 16 + x)] = x < 8 ? 0xC03020 : 0x2040E0;
    IPicture* picture = Load(EncodeJpeg(16, 8, pixels));
    ASSERT_NE(picture, nullptr);
    CPictureHolder holder;
    holder.m_pPict = picture;
    Canvas canvas(16, 8);
    holder.Render(CDC::FromHandle(canvas.dc), RECT{0, 0, 16, 8}, RECT{0, 0, 16, 8});
    const auto out = canvas.Pixels();
    for (int x : {1, 6, 9, 14}) {
        const std::uint32_t want = x < 8 ? 0xC03020 : 0x2040E0, got = out[size_t(3 * 16 + x)];
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 4) << "x " << x;
    }
}

TEST_F(Picture, OtherBytesAndInterfacesAreRefused)
{
    const std::string png = "\x89PNG\r\n\x1a\n0000";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"PNG", png}, {"text", "hello"}, {"nothing", ""}, {"BMP header only", "BM0000000000000"}};
    for (const Case& c : cases) {
        HRESULT hr = S_OK;
        EXPECT_EQ(Load(c.bytes, &hr), nullptr) << c.name;
        EXPECT_EQ(hr, CTL_E_INVALIDPICTURE) << c.name;
    }
    const std::string bmp = vmx::gdi::EncodeBmp(3, 2, kPixels.data());
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bmp.data()), UINT(bmp.size()));
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IStream, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(OleLoadPicture(stream, LONG(bmp.size()) - 10, FALSE, IID_IPicture, &object), CTL_E_INVALIDPICTURE)
        << "a size that cuts the picture";
    stream->Release();
}

} // namespace
