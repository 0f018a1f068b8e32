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
