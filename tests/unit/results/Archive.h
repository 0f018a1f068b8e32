// Test-side archive bytes: the archive's primitive forms written independently of CArchive.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ArchiveBytes {
    std::vector<std::uint8_t> bytes;

    ArchiveBytes& Int(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        return *this;
    }
    ArchiveBytes& Word(std::uint16_t v)
    {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    ArchiveBytes& Text(const std::u16string& s)
    {
        bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF});
        if (s.size() < 255) {
            bytes.push_back(std::uint8_t(s.size()));
        } else {
            bytes.push_back(0xFF);
            Word(std::uint16_t(s.size()));
        }
        for (char16_t c : s)
            Word(std::uint16_t(c));
        return *this;
    }
};

// The sizes and spacings of a new object, in the archive's order: items 12 and 17 to 22.
struct VerdictaSizes {
    std::int32_t fontSize = 10, iconSize = 24, padding = 0, iconMargin = 10, horzSpacing = 10, rowSpacing = 4,
                 barHeight = 25;
};

// Items 2 to 28 of a new object with id 7, built from the archive's table, with `sizes` in
// their places.
inline ArchiveBytes DefaultItems(int version, const VerdictaSizes& sizes = {})
{
    ArchiveBytes a;
    a.Int(version).Int(7).Text(u"").Int(0).Text(u"").Text(u"").Text(u"").Text(u"");
    a.Int(0xECECEC).Int(0x33C7FE).Int(0xA3731C).Int(0).Int(sizes.fontSize).Text(u"Arial").Int(0).Int(0);
    a.Int(sizes.iconSize).Int(sizes.padding).Int(sizes.iconMargin).Int(sizes.horzSpacing).Int(sizes.rowSpacing);
    a.Int(sizes.barHeight).Text(u"get-results.php").Text(u"star").Text(u"stars");
    a.Int(1).Text(u"Font Awesome").Text(u"star");
    return a;
}
