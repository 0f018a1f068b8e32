// A test-side writer and reader of the settings archive, written from the byte layout alone
// (4-byte little-endian ints; texts as FF, FFFE, a 1-, 3- or 7-byte length, UTF-16 units).
#pragma once
#include "ArchiveBytes.h"
#include "SettingsTable.h"

#include <optional>
#include <stdexcept>
#include <string>

inline void PutInt(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}

inline void PutWideLength(Bytes& b, std::uint32_t n)
{
    b.insert(b.end(), {0xFF, 0xFE, 0xFF});
    if (n < 0xFF) {
        b.push_back(BYTE(n));
    } else if (n < 0xFFFE) {
        b.insert(b.end(), {0xFF, BYTE(n), BYTE(n >> 8)});
    } else {
        b.insert(b.end(), {0xFF, 0xFF, 0xFF});
        PutInt(b, n);
    }
}

inline void PutText(Bytes& b, std::u16string_view text)
{
    PutWideLength(b, std::uint32_t(text.size()));
    Bytes units = Units(text);
    b.insert(b.end(), units.begin(), units.end());
}

// The older untagged form: a length in single bytes, then the bytes.
inline void PutNarrowText(Bytes& b, std::string_view bytes)
{
    if (bytes.size() < 0xFF)
        b.push_back(BYTE(bytes.size()));
    else
        b.insert(b.end(), {0xFF, BYTE(bytes.size()), BYTE(bytes.size() >> 8)});
    b.insert(b.end(), bytes.begin(), bytes.end());
}

inline void PutStyle(Bytes& b, const StyleValues& s)
{
    PutInt(b, s.text);
    PutInt(b, s.back);
    PutInt(b, s.border);
    PutText(b, s.face);
    PutInt(b, s.size);
    PutInt(b, s.bold);
    PutInt(b, s.italic);
    PutInt(b, s.underline);
}

struct EncodeOptions {
    // Writes the texts of the table (not the face names) in the untagged single-byte form,
    // through this function from wide text to bytes.
    std::function<std::string(const std::u16string&)> narrow;
    // The index (into ArchiveItems) of a text whose length claims far more than follows.
    std::optional<size_t> overlongText;
};

inline Bytes EncodeArchive(int version, const std::vector<Value>& values, const EncodeOptions& opt = {})
{
    const auto& items = ArchiveItems();
    Bytes b;
    PutInt(b, std::uint32_t(version));
    for (size_t i = 0; i < items.size(); ++i) {
        const Value& v = values.at(i);
        switch (items[i].kind) {
        case Kind::Int: PutInt(b, std::get<std::uint32_t>(v)); break;
        case Kind::Text:
            if (opt.overlongText == i) {
                PutWideLength(b, 0x7FFFFFF0);
                Bytes units = Units(std::get<std::u16string>(v));
                b.insert(b.end(), units.begin(), units.end());
            } else if (opt.narrow) {
                PutNarrowText(b, opt.narrow(std::get<std::u16string>(v)));
            } else {
                PutText(b, std::get<std::u16string>(v));
            }
            break;
        case Kind::Style: PutStyle(b, std::get<StyleValues>(v)); break;
        }
    }
    return b;
}

// Reads values in the order of the table; any deviation from the layout throws with the offset.
class ArchiveDecoder {
public:
    explicit ArchiveDecoder(const Bytes& b) : m_b(b) {}

    std::uint32_t Int()
    {
        Need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(m_b[m_pos++]) << (8 * i);
        return v;
    }
    std::u16string Text()
    {
        size_t at = m_pos;
        Need(4);
        if (m_b[m_pos] != 0xFF || m_b[m_pos + 1] != 0xFE || m_b[m_pos + 2] != 0xFF)
            Fail(at, "text without the wide tag FF FE FF");
        m_pos += 3;
        std::uint32_t n = m_b[m_pos++];
        if (n == 0xFF) {
            Need(2);
            n = std::uint32_t(m_b[m_pos]) | std::uint32_t(m_b[m_pos + 1]) << 8;
            m_pos += 2;
            if (n == 0xFFFF)
                n = Int();
            else if (n < 0xFF)
                Fail(at, "a 3-byte length below 255");
        }
        Need(size_t(n) * 2);
        std::u16string text;
        for (std::uint32_t i = 0; i < n; ++i, m_pos += 2)
            text += char16_t(m_b[m_pos] | m_b[m_pos + 1] << 8);
        return text;
    }
    StyleValues Style()
    {
        StyleValues s;
        s.text = Int();
        s.back = Int();
        s.border = Int();
        s.face = Text();
        s.size = Int();
        s.bold = Int();
        s.italic = Int();
        s.underline = Int();
        return s;
    }
    Value Read(Kind kind)
    {
        switch (kind) {
        case Kind::Int: return Int();
        case Kind::Text: return Text();
        case Kind::Style: return Style();
        }
        return {};
    }
    bool AtEnd() const { return m_pos == m_b.size(); }
    size_t Position() const { return m_pos; }

private:
    void Need(size_t n)
    {
        if (m_b.size() - m_pos < n)
            Fail(m_pos, "the archive ends early");
    }
    [[noreturn]] void Fail(size_t at, const std::string& what)
    {
        throw std::runtime_error(what + " at offset " + std::to_string(at));
    }

    const Bytes& m_b;
    size_t m_pos = 0;
};
