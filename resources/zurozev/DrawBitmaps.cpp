// Draws the plug-in's two bitmaps as 24-bit BMP files:
//   toolbar.bmp  16 x 16, an orange star on light grey (#C0C0C0)
//   badge.bmp    302 x 76, a CAPTCHA check-box badge: box, label and logo on a rounded panel,
//                magenta (#FF00FF) outside the panel's corners, which the image list masks out
//   stripes.bmp  100 x 38 at 8 bits per pixel, pale coloured horizontal stripes: the random
//                background of the CAPTCHA sample
//
//   vmx_draw_bitmaps OUTPUT_FOLDER
#include "gdi/BitmapFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Canvas {
    int width, height;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB

    Canvas(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    void Set(int x, int y, std::uint32_t c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[size_t(y) * size_t(width) + size_t(x)] = c;
    }
    void Fill(int left, int top, int right, int bottom, std::uint32_t c)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, c);
    }
};

bool InsidePolygon(const std::vector<std::pair<double, double>>& poly, double x, double y)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        auto [xi, yi] = poly[i];
        auto [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

Canvas DrawToolbar()
{
    Canvas c(16, 16, 0xC0C0C0);
    std::vector<std::pair<double, double>> star;
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 == 0 ? 8.0 : 3.4;
        double a = -M_PI / 2 + i * M_PI / 5;
        star.emplace_back(8.0 + r * std::cos(a), 8.6 + r * std::sin(a));
    }
    auto inside = [&](int x, int y) { return InsidePolygon(star, x + 0.5, y + 0.5); };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (inside(x, y)) {
                bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                c.Set(x, y, edge ? 0xC86400 : 0xFF9A1E);
            }
    return c;
}

// A 5 x 7 pixel font for the badge's few words.
struct Glyph {
    char ch;
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'\'', {"00100", "00100", "01000", "00000", "00000", "00000", "00000"}},
    {'m', {"00000", "00000", "11010", "10101", "10101", "10101", "10101"}},
    {'n', {"00000", "00000", "10110", "11001", "10001", "10001", "10001"}},
    {'o', {"00000", "00000", "01110", "10001", "10001", "10001", "01110"}},
    {'t', {"01000", "01000", "11100", "01000", "01000", "01001", "00110"}},
    {'a', {"00000", "00000", "01110", "00001", "01111", "10001", "01111"}},
    {'r', {"00000", "00000", "10110", "11001", "10000", "10000", "10000"}},
    {'b', {"10000", "10000", "10110", "11001", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
};

void DrawText(Canvas& c, int x, int y, const std::string& text, int scale, std::uint32_t colour)
{
    for (char ch : text) {
        for (const Glyph& g : kGlyphs) {
            if (g.ch != ch)
                continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.rows[row][col] == '1')
                        c.Fill(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, colour);
        }
        x += 5 * scale + scale;
    }
}

Canvas DrawBadge()
{
    const int w = 302, h = 76, radius = 4;
    Canvas c(w, h, 0xFF00FF);
    // Panel with rounded corners and a one-pixel border.
    auto inPanel = [&](int x, int y, int inset) {
        int l = inset, t = inset, r = w - 1 - inset, b = h - 1 - inset, rr = radius - inset;
        int cx = x < l + rr ? l + rr : x > r - rr ? r - rr : x;
        int cy = y < t + rr ? t + rr : y > b - rr ? b - rr : y;
        if (x < l || x > r || y < t || y > b)
            return false;
        double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= double(rr) * rr + 0.5;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inPanel(x, y, 0))
                c.Set(x, y, inPanel(x, y, 1) ? 0xF9F9F9 : 0xD3D3D3);
    // The check box.
    c.Fill(14, 24, 42, 52, 0xC1C1C1);
    c.Fill(16, 26, 40, 50, 0xFFFFFF);
    // Its label.
    DrawText(c, 54, 31, "I'm not a robot", 2, 0x222222);
    // The logo: a ring with a gap and an arrow head, above the word CAPTCHA.
    const double cx = 268.5, cy = 30.5;
    for (int y = 10; y < 52; ++y)
        for (int x = 246; x < 292; ++x) {
            double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
            double angle = std::atan2(dy, dx) * 180 / M_PI;
            if (d >= 9.5 && d <= 14.5 && !(angle > -60 && angle < -10))
                c.Set(x, y, angle < 90 && angle > -60 ? 0x4A90E2 : 0x1C3AA9);
        }
    std::vector<std::pair<double, double>> head = {{cx + 6, cy - 19}, {cx + 18, cy - 12}, {cx + 6, cy - 6}};
    for (int y = 8; y < 30; ++y)
        for (int x = 268; x < 292; ++x)
            if (InsidePolygon(head, x + 0.5, y + 0.5))
                c.Set(x, y, 0x4A90E2);
    DrawText(c, 248, 56, "CAPTCHA", 1, 0x555555);
    return c;
}

// Pale stripes two to four rows high in eight colours, as an 8-bit DIB with its colour table.
bool WriteStripes(const std::string& path)
{
    const int width = 100, height = 38;
    const std::uint32_t palette[8] = {0xF4E1E1, 0xE3F1E0, 0xE1E8F6, 0xF7F2DC,
                                      0xEDE0F3, 0xDFF2F2, 0xF6E7D8, 0xE8E8E8}; // 0x00RRGGBB
    const int stride = (width + 3) / 4 * 4;
    std::vector<unsigned char> rows(size_t(stride) * height, 0);
    int colour = 0, left = 3;
    std::vector<int> rowColour(height);
    for (int y = 0; y < height; ++y) {
        rowColour[size_t(y)] = colour;
        if (--left == 0) {
            colour = (colour + 3) % 8;
            left = 2 + (y * 7) % 3;
        }
    }
    for (int y = 0; y < height; ++y) // bottom-up rows
        for (int x = 0; x < width; ++x)
            rows[size_t(height - 1 - y) * size_t(stride) + size_t(x)] = (unsigned char)rowColour[size_t(y)];
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    std::string file;
    const std::uint32_t offBits = 14 + 40 + 8 * 4;
    file += "BM";
    le(file, offBits + std::uint32_t(rows.size()), 4);
    le(file, 0, 4);
    le(file, offBits, 4);
    le(file, 40, 4);
    le(file, width, 4);
    le(file, height, 4);
    le(file, 1, 2);
    le(file, 8, 2);
    le(file, 0, 4);
    le(file, std::uint32_t(rows.size()), 4);
    le(file, 2835, 4);
    le(file, 2835, 4);
    le(file, 8, 4);
    le(file, 0, 4);
    for (std::uint32_t c : palette)
        le(file, c, 4); // blue, green, red, 0
    file.append(reinterpret_cast<const char*>(rows.data()), rows.size());
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (f)
        ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "vmx_draw_bitmaps: cannot write %s\n", path.c_str());
    return ok;
}

bool Write(const std::string& path, const Canvas& c)
{
    if (vmx::gdi::WriteBmp(path, c.width, c.height, c.pixels.data()))
        return true;
    std::fprintf(stderr, "vmx_draw_bitmaps: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vmx_draw_bitmaps OUTPUT_FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    return Write(folder + "/toolbar.bmp", DrawToolbar()) && Write(folder + "/badge.bmp", DrawBadge()) &&
                   WriteStripes(folder + "/stripes.bmp")
               ? 0
               : 1;
}
