// The largest picture the loaders take: 16384 pixels a side, 64 Mi pixels in all. A header that
// claims more is refused before the pixels are allocated, by GDI+ and by the picture loader
// alike; the process's peak memory, measured around each load, shows that nothing of the
// claimed size was ever allocated.
#include "gdi/Dc.h"
#include "gdi/GdiPlusBitmap.h"
#include "gdi/Picture.h"

#include "support/AllocationProbe.h"
#include "support/GdiPlusRunning.h"
#include "support/JpegFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

void PutLE(std::string& b, std::uint32_t v, int size)
{
    for (int i = 0; i < size; ++i)
        b += char(v >> (8 * i));
}

void PutBE(std::string& b, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b += char(v >> (8 * i));
}

// A 1-bit BMP with every row of its bits present (zero bytes), so that its size alone decides.
std::string Bmp1Bit(std::uint32_t width, std::uint32_t height)
{
    const std::size_t stride = (std::size_t(width) + 31) / 32 * 4;
    std::string b = "BM";
    PutLE(b, std::uint32_t(14 + 40 + 8 + stride * height), 4);
    PutLE(b, 0, 4);
    PutLE(b, 14 + 40 + 8, 4);
    PutLE(b, 40, 4);
    PutLE(b, width, 4);
    PutLE(b, height, 4);
    PutLE(b, 1, 2); // planes
    PutLE(b, 1, 2); // bits per pixel
    PutLE(b, 0, 4); // BI_RGB
    PutLE(b, 0, 4); // image size
    PutLE(b, 0, 4); // resolution
    PutLE(b, 0, 4);
    PutLE(b, 2, 4); // colours used
    PutLE(b, 0, 4); // important colours
    PutLE(b, 0x000000, 4);
    PutLE(b, 0xFFFFFF, 4);
    b.append(stride * height, '\0');
    return b;
}

// A PNG of one IHDR (8-bit RGBA) and IEND, without image data: a decoder that trusts the header
// allocates its rows before it finds the data missing.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    auto chunk = [](std::string& out, const char* type, const std::string& data) {
        PutBE(out, std::uint32_t(data.size()));
        const std::string body = type + data;
        out += body;
        PutBE(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string ihdr;
    PutBE(ihdr, width);
    PutBE(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IEND", "");
    return png;
}

// A small real JPEG whose frame header is made to claim another size.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height)
{
    std::string jpeg = EncodeJpeg(16, 16, std::vector<std::uint32_t>(256, 0x336699));
    const std::size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    jpeg[sof + 5] = char(height >> 8), jpeg[sof + 6] = char(height);
    jpeg[sof + 7] = char(width >> 8), jpeg[sof + 8] = char(width);
    return jpeg;
}

long StatusKiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0)
            return std::atol(line.c_str() + n);
    return -1;
}

// Resets the peak resident size to the present one; false where the kernel does not allow it.
bool ResetPeakMemory()
{
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool written = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && written;
}

struct Claim {
    const char* name;
    std::string bytes;
};

class PictureLimits : public ::testing::Test {
protected:
    GdiPlusRunning m_gdiPlus;
    TempDir m_dir;

    // Loads through GDI+ from a file and through the picture loader from a stream; both refuse.
    // Returns the growth of the peak resident size in bytes, or -1 when it cannot be measured.
    long long RefusedWithPeak(const Claim& c)
    {
        const std::string path = m_dir / "claim";
        WriteFile(path, c.bytes);
        IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(c.bytes.data()), UINT(c.bytes.size()));
        const bool measured = ResetPeakMemory();
        const long before = StatusKiB("VmRSS:");
        probe::ResetLargestAllocation();

        GpBitmap* bitmap = nullptr;
        EXPECT_NE(GdipCreateBitmapFromFile(CString::FromUtf8(path), &bitmap), Ok) << c.name;
        EXPECT_EQ(bitmap, nullptr) << c.name;
        void* picture = nullptr;
        EXPECT_EQ(OleLoadPicture(stream, LONG(c.bytes.size()), FALSE, IID_IPicture, &picture), CTL_E_INVALIDPICTURE)
            << c.name;
        EXPECT_EQ(picture, nullptr) << c.name;

        const long peak = StatusKiB("VmHWM:");
        // No single allocation beyond the file's own bytes (read whole by both loaders, one of them
        // growing its buffer by doubling).
        EXPECT_LE(probe::LargestAllocation(), 2 * c.bytes.size() + kMiB) << c.name;
        stream->Release();
        if (bitmap)
            GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
        if (picture)
            static_cast<IPicture*>(picture)->Release();
        return measured && before > 0 && peak > 0 ? (long long)(peak - before) * 1024 : -1;
    }
};

TEST_F(PictureLimits, HeadersClaimingMoreThanTheLimitAreRefusedBeforeAllocation)
{
    // Each claim's pixels would take 256 MiB and more at 4 bytes each; the files are small.
    const Claim claims[] = {
        {"BMP 16384 x 4097 (one row over 64 Mi pixels), 1 bit, all rows present", Bmp1Bit(16384, 4097)},
        {"BMP 16385 x 16 (one pixel wider than a side may be)", Bmp1Bit(16385, 16)},
        {"BMP 65535 x 1024", Bmp1Bit(65535, 1024)},
        {"PNG 16384 x 4097, header only", PngHeaderOnly(16384, 4097)},
        {"PNG 16385 x 16, header only", PngHeaderOnly(16385, 16)},
        {"PNG 16384 x 16384, header only", PngHeaderOnly(16384, 16384)},
        {"JPEG claiming 16384 x 4097", JpegClaiming(16384, 4097)},
        {"JPEG claiming 16385 x 16", JpegClaiming(16385, 16)},
        {"JPEG claiming 65535 x 65535", JpegClaiming(65535, 65535)},
    };
    for (const Claim& c : claims) {
        const long long grown = RefusedWithPeak(c);
        if (grown >= 0) {
            // Both loaders hold a copy or two of the file; the limit leaves room for them only.
            EXPECT_LT(grown, (long long)(4 * c.bytes.size() + 32 * kMiB)) << c.name;
        }
    }
}

TEST_F(PictureLimits, PicturesAtTheLimitOfASideLoad)
{
    const Claim fits[] = {
        {"BMP 16384 x 2", Bmp1Bit(16384, 2)},
        {"BMP 2 x 16384", Bmp1Bit(2, 16384)},
    };
    for (const Claim& c : fits) {
        const std::string path = m_dir / "fits";
        WriteFile(path, c.bytes);
        GpBitmap* bitmap = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromFile(CString::FromUtf8(path), &bitmap), Ok) << c.name;
        if (bitmap)
            GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
        IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(c.bytes.data()), UINT(c.bytes.size()));
        void* picture = nullptr;
        EXPECT_EQ(OleLoadPicture(stream, LONG(c.bytes.size()), FALSE, IID_IPicture, &picture), S_OK) << c.name;
        if (picture)
            static_cast<IPicture*>(picture)->Release();
        stream->Release();
    }
}

} // namespace
