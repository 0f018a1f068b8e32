#include "core/CodePage.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>

static_assert(std::endian::native == std::endian::little, "UTF-16 units are handed to iconv as UTF-16LE");

namespace {

std::atomic<UINT> g_ansiCodePage{1252};

UINT Resolve(UINT codePage)
{
    switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP: return g_ansiCodePage.load();
    case CP_OEMCP: return 437;
    default: return codePage;
    }
}

// The iconv name of a Windows code page; an unlisted page is tried as "CP<n>".
std::string IconvName(UINT cp)
{
    switch (cp) {
    case CP_UTF8: return "UTF-8";
    case CP_UTF7: return "UTF-7";
    case 20127: return "US-ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 20932:
    case 51932: return "EUC-JP";
    case 50220:
    case 50221:
    case 50222: return "ISO-2022-JP";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    case 28603: return "ISO-8859-13";
    case 28605: return "ISO-8859-15";
    default: break;
    }
    if (cp >= 28591 && cp <= 28599)
        return "ISO-8859-" + std::to_string(cp - 28590);
    return "CP" + std::to_string(cp);
}

// One iconv descriptor, closed on every path out.
class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return m_cd != iconv_t(-1); }

    // Converts as much of [in, in+inLeft) as it can into `out`. Returns 0 on success, else the
    // errno.
    int Step(const char*& in, size_t& inLeft, std::string& out)
    {
        while (true) {
            char buf[1024];
            char* o = buf;
            size_t oLeft = sizeof buf;
            char* i = const_cast<char*>(in);
            size_t r = iconv(m_cd, in ? &i : nullptr, in ? &inLeft : nullptr, &o, &oLeft);
            int err = r == size_t(-1) ? errno : 0;
            if (in)
                in = i;
            out.append(buf, size_t(o - buf));
            if (err != E2BIG)
                return err;
        }
    }
    // Emits what a stateful encoding still holds (a shift back to ASCII, a pending base letter).
    void Flush(std::string& out)
    {
        const char* none = nullptr;
        size_t zero = 0;
        Step(none, zero, out);
    }

private:
    iconv_t m_cd;
};

bool IsHigh(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Windows maps the five bytes that code page 1252 leaves unassigned as the C1 controls of the
// same value both ways, so such bytes survive a round trip; iconv rejects them.
bool IsCp1252Control(UINT cp, unsigned b)
{
    return cp == 1252 && (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
}

std::string WideToBytes(UINT codePage, std::u16string_view text, const char* defaultChar, bool* usedDefault)
{
    if (usedDefault)
        *usedDefault = false;
    UINT cp = Resolve(codePage);
    Converter conv(IconvName(cp), "UTF-16LE");
    if (!conv.ok())
        return {};
    std::string out;
    const char* in = reinterpret_cast<const char*>(text.data());
    size_t left = text.size() * 2;
    while (left > 0) {
        int err = conv.Step(in, left, out);
        if (err == 0)
            break;
        if (err != EILSEQ && err != EINVAL)
            return {};
        size_t pos = text.size() - left / 2;
        if (IsCp1252Control(cp, text[pos])) {
            out += char(text[pos]);
            in += 2;
            left -= 2;
            continue;
        }
        // Skip the character iconv could not take: a surrogate pair counts as one character.
        size_t skip = (IsHigh(text[pos]) && pos + 1 < text.size() && IsLow(text[pos + 1])) ? 2 : 1;
        in += skip * 2;
        left -= skip * 2;
        if (usedDefault)
            *usedDefault = true;
        if (defaultChar && cp != CP_UTF8) {
            out += defaultChar;
            continue;
        }
        // The replacement goes through the same descriptor so a shifted encoding stays in step.
        static const char16_t question = u'?';
        static const char16_t replacementChar = 0xFFFD;
        const char16_t* rep = cp == CP_UTF8 ? &replacementChar : &question;
        const char* r = reinterpret_cast<const char*>(rep);
        size_t rLeft = 2;
        conv.Step(r, rLeft, out);
    }
    conv.Flush(out);
    return out;
}

std::u16string BytesToWide(UINT codePage, std::string_view bytes)
{
    UINT cp = Resolve(codePage);
    Converter conv("UTF-16LE", IconvName(cp));
    if (!conv.ok())
        return {};
    std::string out;
    const char* in = bytes.data();
    size_t left = bytes.size();
    auto appendUnit = [&out](char16_t u) { out.append(reinterpret_cast<const char*>(&u), 2); };
    while (left > 0) {
        int err = conv.Step(in, left, out);
        if (err == 0)
            break;
        if (err != EILSEQ && err != EINVAL)
            return {};
        unsigned char b = static_cast<unsigned char>(*in);
        conv.Flush(out);
        appendUnit(IsCp1252Control(cp, b) ? char16_t(b) : char16_t(0xFFFD));
        if (err == EINVAL) // an incomplete sequence at the end: one replacement for all of it
            break;
        ++in;
        --left;
    }
    conv.Flush(out);
    std::u16string wide(out.size() / 2, u'\0');
    std::memcpy(wide.data(), out.data(), wide.size() * 2);
    return wide;
}

// Windows lengths: -1 means "up to and including the terminator".
size_t SourceLength(const char* s, int n)
{
    return n < 0 ? std::strlen(s) + 1 : size_t(n);
}
size_t SourceLength(const WCHAR* s, int n)
{
    return n < 0 ? std::char_traits<WCHAR>::length(s) + 1 : size_t(n);
}

} // namespace

UINT GetACP()
{
    return g_ansiCodePage.load();
}

void VmxSetAnsiCodePage(UINT codePage)
{
    g_ansiCodePage.store(codePage);
}

bool VmxIsCodePageSupported(UINT codePage)
{
    return Converter(IconvName(Resolve(codePage)), "UTF-16LE").ok();
}

std::string VmxWideToCodePage(UINT codePage, std::u16string_view text, bool* usedDefaultChar)
{
    return WideToBytes(codePage, text, nullptr, usedDefaultChar);
}

std::u16string VmxCodePageToWide(UINT codePage, std::string_view bytes)
{
    return BytesToWide(codePage, bytes);
}

int MultiByteToWideChar(UINT codePage, DWORD, const char* src, int srcLen, WCHAR* dst, int dstLen)
{
    if (!src || srcLen == 0 || dstLen < 0 || !VmxIsCodePageSupported(codePage))
        return 0;
    std::u16string wide = BytesToWide(codePage, std::string_view(src, SourceLength(src, srcLen)));
    if (!dst || dstLen == 0)
        return int(wide.size());
    if (wide.size() > size_t(dstLen))
        return 0;
    std::copy(wide.begin(), wide.end(), dst);
    return int(wide.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefaultChar)
{
    if (!src || srcLen == 0 || dstLen < 0 || !VmxIsCodePageSupported(codePage))
        return 0;
    bool used = false;
    std::string bytes = WideToBytes(codePage, std::u16string_view(src, SourceLength(src, srcLen)), defaultChar, &used);
    if (usedDefaultChar)
        *usedDefaultChar = used ? TRUE : FALSE;
    if (!dst || dstLen == 0)
        return int(bytes.size());
    if (bytes.size() > size_t(dstLen))
        return 0;
    std::memcpy(dst, bytes.data(), bytes.size());
    return int(bytes.size());
}
