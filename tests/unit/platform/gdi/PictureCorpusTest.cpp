// Damaged PNG, JPEG and BMP files, made from small valid ones: cut at every length, single bytes
// changed, and header fields set to values a decoder must not trust. GDI+ and the picture
// loader refuse each one, and no GDI object is left behind (the sanitizers watch the memory).
#include "gdi/BitmapFile.h"
#include "gdi/Dc.h"
#include "gdi/GdiPlusBitmap.h"
#include "gdi/GdiPlusStartup.h"
#include "gdi/Picture.h"

#include "support/JpegFixture.h"
#include "support/GdiPlusRunning.h"
#include "support/PngFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace {

struct Damaged {
    std::string name;
    std::string bytes;
};

void PutBigEndian(std::string& bytes, size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char(value >> (24 - 8 * i));
}

void PutLittleEndian(std::string& bytes, size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + size_t(i)] = char(value >> (8 * i));
}

// Recomputes the CRC of the PNG chunk whose length field starts at `at`.
void FixCrc(std::string& png, size_t at)
{
    const std::uint32_t length = (std::uint32_t(BYTE(png[at])) << 24) | (std::uint32_t(BYTE(png[at + 1])) << 16) |
                                 (std::uint32_t(BYTE(png[at + 2])) << 8) | BYTE(png[at + 3]);
    const auto* data = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    PutBigEndian(png, at + 8 + length, std::uint32_t(crc32(0, data, uInt(length + 4))));
}

std::vector<Damaged> Cuts(const std::string& name, const std::string& bytes)
{
    std::vector<Damaged> out;
    for (size_t n = 0; n < bytes.size(); ++n)
        out.push_back({name + " cut at " + std::to_string(n), bytes.substr(0, n)});
    return out;
}

std::vector<Damaged> PngCorpus()
{
    PngSpec spec = MakePng(4, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    for (int i = 0; i < 4 * 3 * 4; ++i)
        spec.rows.push_back(BYTE(i * 5));
    const std::string png = EncodePng(spec);
    std::vector<Damaged> corpus = Cuts("PNG", png);
    // One byte changed anywhere after the signature: lengths, chunk types, data or CRCs.
    for (size_t i = 8; i < png.size(); ++i) {
        std::string b = png;
        b[i] = char(b[i] ^ 0x01);
        corpus.push_back({"PNG byte " + std::to_string(i) + " changed", b});
    }
    // IHDR fields (width at 16, height at 20, then depth, colour type, compression, filter,
    // interlace) with the CRC made right again.
    struct Field {
        const char* name;
        size_t at;
        int size;
        std::uint32_t value;
    } fields[] = {
        {"width 0", 16, 4, 0},         {"height 0", 20, 4, 0},         {"width 2^31", 16, 4, 0x80000000u},
        {"width 20000", 16, 4, 20000}, {"height 70000", 20, 4, 70000}, {"depth 3", 24, 1, 3},
        {"colour type 5", 25, 1, 5},   {"compression 1", 26, 1, 1},    {"filter 1", 27, 1, 1},
        {"interlace 2", 28, 1, 2},     {"RGBA of 4 bits", 24, 1, 4},   {"palette without PLTE", 25, 1, 3},
    };
    for (const Field& f : fields) {
        std::string b = png;
        if (f.size == 4)
            PutBigEndian(b, f.at, f.value);
        else
            b[f.at] = char(f.value);
        FixCrc(b, 8);
        corpus.push_back({std::string("PNG ") + f.name, b});
    }
    // The image data replaced by bytes that are no zlib stream, or cut short, CRCs right.
    const size_t idat = 8 + 25; // after the signature and IHDR
    const std::uint32_t idatLength = (std::uint32_t(BYTE(png[idat])) << 24) |
                                     (std::uint32_t(BYTE(png[idat + 1])) << 16) |
                                     (std::uint32_t(BYTE(png[idat + 2])) << 8) | BYTE(png[idat + 3]);
    {
        std::string b = png;
        for (size_t i = 0; i < idatLength; ++i)
            b[idat + 8 + i] = char(0xA5 ^ i);
        FixCrc(b, idat);
        corpus.push_back({"PNG data not zlib", b});
    }
    {
        const std::uint32_t shorter = idatLength / 2;
        std::string b = png.substr(0, idat + 8 + shorter) + "0000" + png.substr(idat + 12 + idatLength);
        PutBigEndian(b, idat, shorter);
        FixCrc(b, idat);
        corpus.push_back({"PNG data cut short", b});
    }
    return corpus;
}

std::vector<Damaged> JpegCorpus()
{
    std::vector<std::uint32_t> pixels(16 * 16);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint32_t(i * 0x010305);
    const std::string jpeg = EncodeJpeg(16, 16, pixels);
    std::vector<Damaged> corpus;
    for (size_t n = 0; n < jpeg.size(); n += (n < 700 ? 1 : 9))
        corpus.push_back({"JPEG cut at " + std::to_string(n), jpeg.substr(0, n)});
    const size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    struct Field {
        const char* name;
        size_t at; // from the marker
        int size;
        std::uint32_t value;
    } fields[] = {
        {"height 0", 5, 2, 0},
        {"width 0", 7, 2, 0},
        {"65535 x 65535", 5, 4, 0xFFFFFFFFu},
        {"frame length 2", 2, 2, 0x0002},
        {"precision 3", 4, 1, 3},
        {"no components", 9, 1, 0},
    };
    for (const Field& f : fields) {
        std::string b = jpeg;
        if (f.size == 1)
            b[sof + f.at] = char(f.value);
        else if (f.size == 2)
            b[sof + f.at] = char(f.value >> 8), b[sof + f.at + 1] = char(f.value);
        else
            PutBigEndian(b, sof + f.at, f.value);
        corpus.push_back({std::string("JPEG ") + f.name, b});
    }
    corpus.push_back({"JPEG start marker only", "\xFF\xD8\xFF"});
    corpus.push_back({"JPEG start and garbage", std::string("\xFF\xD8\xFF") + std::string(64, 'x')});
    return corpus;
}

std::vector<Damaged> BmpCorpus()
{
    const std::vector<std::uint32_t> pixels = {1, 2, 3, 4, 5, 6};
    const std::string bmp = vmx::gdi::EncodeBmp(3, 2, pixels.data());
    // The file header's offset is not used, so cuts inside the pixel rows are what refuse.
    std::vector<Damaged> corpus = Cuts("BMP", bmp);
    struct Field {
        const char* name;
        size_t at; // in the file: the info header starts at 14
        int size;
        std::uint32_t value;
    } fields[] = {
        {"header size 1000", 14, 4, 1000},
        {"core header", 14, 4, 12},
        {"width -3", 18, 4, 0xFFFFFFFDu},
        {"width 0", 18, 4, 0},
        {"width 100000", 18, 4, 100000},
        {"height 0", 22, 4, 0},
        {"height 2^31", 22, 4, 0x80000000u},
        {"planes 0", 26, 2, 0},
        {"16 bits", 28, 2, 16},
        {"0 bits", 28, 2, 0},
        {"2 bits", 28, 2, 2},
        {"run-length", 30, 4, 1},
        {"bit fields", 30, 4, 3},
        {"8 bits claiming rows beyond", 28, 2, 8},
    };
    for (const Field& f : fields) {
        std::string b = bmp;
        PutLittleEndian(b, f.at, f.value, f.size);
        if (std::string(f.name) == "8 bits claiming rows beyond")
            PutLittleEndian(b, 22, 40, 4); // 40 rows of 4 bytes after a 1 KiB table: far past the end
        corpus.push_back({std::string("BMP ") + f.name, b});
    }
    return corpus;
}

class PictureCorpus : public ::testing::Test {
protected:
    GdiPlusRunning m_gdiPlus;

    void ExpectAllRefused(const std::vector<Damaged>& corpus)
    {
        const int objects = VmxLiveGdiObjectCount();
        for (const Damaged& d : corpus) {
            const std::string path = m_dir / "damaged";
            WriteFile(path, d.bytes);
            GpBitmap* bitmap = nullptr;
            EXPECT_NE(GdipCreateBitmapFromFile(CString::FromUtf8(path), &bitmap), Ok) << d.name;
            EXPECT_EQ(bitmap, nullptr) << d.name;
            if (bitmap)
                GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));

            IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(d.bytes.data()), UINT(d.bytes.size()));
            void* picture = nullptr;
            EXPECT_EQ(OleLoadPicture(stream, LONG(d.bytes.size()), FALSE, IID_IPicture, &picture), CTL_E_INVALIDPICTURE)
                << d.name;
            EXPECT_EQ(picture, nullptr) << d.name;
            if (picture)
                static_cast<IPicture*>(picture)->Release();
            stream->Release();
        }
        EXPECT_EQ(VmxLiveGdiObjectCount(), objects);
    }

    TempDir m_dir;
};

TEST_F(PictureCorpus, DamagedPngsAreRefused)
{
    ExpectAllRefused(PngCorpus());
}

TEST_F(PictureCorpus, DamagedJpegsAreRefused)
{
    ExpectAllRefused(JpegCorpus());
}

TEST_F(PictureCorpus, DamagedBmpsAreRefused)
{
    ExpectAllRefused(BmpCorpus());
}

// The valid files the corpus is made from load, so that the refusals above are the damage's.
TEST_F(PictureCorpus, TheUndamagedFilesLoad)
{
    PngSpec spec = MakePng(4, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    spec.rows.assign(48, 7);
    const std::vector<std::uint32_t> pixels(16 * 16, 0x102030), bmpPixels = {1, 2, 3, 4, 5, 6};
    const Damaged good[] = {{"PNG", EncodePng(spec)},
                            {"JPEG", EncodeJpeg(16, 16, pixels)},
                            {"BMP", vmx::gdi::EncodeBmp(3, 2, bmpPixels.data())}};
    for (const Damaged& d : good) {
        WriteFile(m_dir / "good", d.bytes);
        GpBitmap* bitmap = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromFile(m_dir.Wide("good"), &bitmap), Ok) << d.name;
        if (bitmap)
            GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
    }
}

} // namespace
