#include "core/CString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

char16_t VmxToLowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
char16_t VmxToUpperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

namespace {

bool InSet(char16_t c, const char16_t* set)
{
    if (!set)
        return false;
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= 9 && c <= 13);
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// --- Format -------------------------------------------------------------------------------------

struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = -1, precision = -1;
    char conv = 0;
};

std::u16string Widen(std::string_view s)
{
    return std::u16string(s.begin(), s.end());
}

// Pads a converted field to its width; zero padding goes after any sign or 0x prefix.
std::u16string Pad(std::u16string body, const Spec& sp, bool numeric)
{
    if (sp.width < 0 || int(body.size()) >= sp.width)
        return body;
    size_t fill = size_t(sp.width) - body.size();
    if (sp.left)
        return body + std::u16string(fill, u' ');
    if (sp.zero && numeric) {
        size_t at = 0;
        if (!body.empty() && (body[0] == u'-' || body[0] == u'+' || body[0] == u' '))
            at = 1;
        if (body.size() >= at + 2 && body[at] == u'0' && (body[at + 1] == u'x' || body[at + 1] == u'X'))
            at += 2;
        body.insert(at, fill, u'0');
        return body;
    }
    return std::u16string(fill, u' ') + body;
}

std::u16string FormatInteger(const Spec& sp, bool negative, unsigned long long mag)
{
    int base = 10;
    bool upper = false;
    if (sp.conv == 'x' || sp.conv == 'X' || sp.conv == 'p')
        base = 16, upper = (sp.conv == 'X');
    else if (sp.conv == 'o')
        base = 8;
    char buf[72];
    auto r = std::to_chars(buf, buf + sizeof buf, mag, base);
    std::string digits(buf, r.ptr);
    if (upper)
        for (char& c : digits)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    if (sp.precision >= 0) {
        if (sp.precision == 0 && mag == 0)
            digits.clear();
        else if (int(digits.size()) < sp.precision)
            digits.insert(0, size_t(sp.precision) - digits.size(), '0');
    }
    std::string prefix;
    if (negative)
        prefix = "-";
    else if (sp.plus && (sp.conv == 'd' || sp.conv == 'i'))
        prefix = "+";
    else if (sp.space && (sp.conv == 'd' || sp.conv == 'i'))
        prefix = " ";
    if (sp.alt && mag != 0 && base == 16)
        prefix += upper ? "0X" : "0x";
    if (sp.alt && base == 8 && (digits.empty() || digits[0] != '0'))
        prefix += "0";
    Spec padSpec = sp;
    if (sp.precision >= 0)
        padSpec.zero = false;
    return Pad(Widen(prefix + digits), padSpec, true);
}

std::u16string FormatDouble(const Spec& sp, double v)
{
    if (std::isnan(v) || std::isinf(v)) {
        std::string t = std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
        if (std::isupper(static_cast<unsigned char>(sp.conv)))
            for (char& c : t)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        Spec padSpec = sp;
        padSpec.zero = false;
        return Pad(Widen(t), padSpec, false);
    }
    int prec = sp.precision < 0 ? 6 : sp.precision;
    char buf[512];
    std::to_chars_result r{};
    char c = char(std::tolower(static_cast<unsigned char>(sp.conv)));
    bool neg = std::signbit(v);
    double a = std::fabs(v);
    if (c == 'f')
        r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, prec);
    else if (c == 'e')
        r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, prec);
    else
        r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::general, prec == 0 ? 1 : prec);
    if (r.ec != std::errc())
        return u"?";
    std::string body(buf, r.ptr);
    if (c == 'e' || c == 'g') {
        // printf writes at least two exponent digits.
        auto e = body.find('e');
        if (e != std::string::npos && e + 2 < body.size() + 1) {
            size_t digitsAt = e + 2;
            if (body.size() - digitsAt == 1)
                body.insert(digitsAt, "0");
        }
    }
    if (sp.alt && prec == 0 && c == 'f')
        body += '.';
    if (std::isupper(static_cast<unsigned char>(sp.conv)))
        for (char& ch : body)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
    std::string prefix = neg ? "-" : (sp.plus ? "+" : (sp.space ? " " : ""));
    return Pad(Widen(prefix + body), sp, true);
}

std::u16string NarrowToWide(const char* s)
{
    // Narrow texts in our own code are UTF-8.
    return s ? CString::FromUtf8(s).str() : std::u16string(u"(null)");
}

// The arguments of one format call, taken in order; a missing one counts as nothing.
class FormatArgs {
public:
    explicit FormatArgs(const std::vector<CFormatArg>& args) : m_args(args) {}
    const CFormatArg* Take() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }
    static long long AsInt(const CFormatArg* a)
    {
        if (!a)
            return 0;
        switch (a->kind) {
        case CFormatArg::Kind::Int: return a->i;
        case CFormatArg::Kind::UInt:
        case CFormatArg::Kind::Char: return (long long)a->u;
        case CFormatArg::Kind::Double: return (long long)a->d;
        default: return 0;
        }
    }

private:
    const std::vector<CFormatArg>& m_args;
    size_t m_next = 0;
};

// The flags, width, precision and length modifiers of a conversion whose "%" is at `i`; `j` ends
// at the conversion's letter, or at the end of the text when there is none.
Spec ReadSpec(std::u16string_view fmt, size_t i, size_t& j, FormatArgs& args)
{
    Spec sp;
    for (j = i + 1; j < fmt.size(); ++j) {
        char16_t f = fmt[j];
        if (f == u'-')
            sp.left = true;
        else if (f == u'+')
            sp.plus = true;
        else if (f == u' ')
            sp.space = true;
        else if (f == u'#')
            sp.alt = true;
        else if (f == u'0')
            sp.zero = true;
        else
            break;
    }
    if (j < fmt.size() && fmt[j] == u'*') {
        long long w = FormatArgs::AsInt(args.Take());
        if (w < 0)
            sp.left = true, w = -w;
        sp.width = int(std::min<long long>(w, 4096));
        ++j;
    } else {
        while (j < fmt.size() && fmt[j] >= u'0' && fmt[j] <= u'9')
            sp.width = std::min((sp.width < 0 ? 0 : sp.width) * 10 + (fmt[j++] - u'0'), 4096);
    }
    if (j < fmt.size() && fmt[j] == u'.') {
        ++j;
        sp.precision = 0;
        if (j < fmt.size() && fmt[j] == u'*') {
            long long p = FormatArgs::AsInt(args.Take());
            sp.precision = p < 0 ? -1 : int(std::min<long long>(p, 4096));
            ++j;
        } else {
            while (j < fmt.size() && fmt[j] >= u'0' && fmt[j] <= u'9')
                sp.precision = std::min(sp.precision * 10 + (fmt[j++] - u'0'), 4096);
        }
    }
    // Length modifiers carry no meaning here: arguments know their own types.
    while (j < fmt.size() && (fmt[j] == u'h' || fmt[j] == u'l' || fmt[j] == u'L' || fmt[j] == u'z' || fmt[j] == u'j' ||
                              fmt[j] == u't' || fmt[j] == u'q'))
        ++j;
    if (j + 2 < fmt.size() && fmt[j] == u'I' && fmt[j + 1] == u'6' && fmt[j + 2] == u'4')
        j += 3;
    return sp;
}

// Appends the text of one conversion; false (and nothing appended) for an unknown one.
bool AppendConversion(const Spec& sp, FormatArgs& args, std::u16string& out)
{
    const CFormatArg* a = nullptr;
    switch (sp.conv) {
    case 'd':
    case 'i': {
        a = args.Take();
        long long v = FormatArgs::AsInt(a);
        bool neg = v < 0;
        unsigned long long mag = neg ? 0ULL - (unsigned long long)v : (unsigned long long)v;
        out += FormatInteger(sp, neg, mag);
        break;
    }
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
        a = args.Take();
        unsigned long long mag = (unsigned long long)FormatArgs::AsInt(a);
        // A negative int prints as its 32-bit pattern, as printf does with an int argument.
        if (a && a->kind == CFormatArg::Kind::Int && a->i < 0 && a->i >= INT32_MIN)
            mag = (unsigned long long)(std::uint32_t)(std::int32_t)a->i;
        out += FormatInteger(sp, false, mag);
        break;
    }
    case 'p': {
        a = args.Take();
        Spec ps = sp;
        ps.alt = true;
        unsigned long long v = a && a->kind == CFormatArg::Kind::Pointer ? (unsigned long long)(uintptr_t)a->p
                                                                         : (unsigned long long)FormatArgs::AsInt(a);
        out += FormatInteger(ps, false, v);
        break;
    }
    case 'c':
    case 'C': {
        a = args.Take();
        std::u16string body(1, char16_t(FormatArgs::AsInt(a)));
        Spec cs = sp;
        cs.zero = false;
        out += Pad(body, cs, false);
        break;
    }
    case 's':
    case 'S': {
        a = args.Take();
        std::u16string body;
        if (!a)
            body = u"(null)";
        else if (a->kind == CFormatArg::Kind::Str)
            body = std::u16string(a->s);
        else if (a->kind == CFormatArg::Kind::NarrowStr)
            body = NarrowToWide(a->ns);
        else if (a->kind == CFormatArg::Kind::Char)
            body = std::u16string(1, char16_t(a->u));
        else if (a->kind == CFormatArg::Kind::Pointer && !a->p)
            body = u"(null)";
        if (sp.precision >= 0 && int(body.size()) > sp.precision)
            body.resize(size_t(sp.precision));
        Spec ss = sp;
        ss.zero = false;
        out += Pad(body, ss, false);
        break;
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
        a = args.Take();
        double v = 0;
        if (a && a->kind == CFormatArg::Kind::Double)
            v = a->d;
        else
            v = double(FormatArgs::AsInt(a));
        out += FormatDouble(sp, v);
        break;
    }
    default: return false;
    }
    return true;
}

} // namespace

std::u16string VmxFormat(std::u16string_view fmt, const std::vector<CFormatArg>& args)
{
    std::u16string out;
    FormatArgs taken(args);
    for (size_t i = 0; i < fmt.size(); ++i) {
        char16_t ch = fmt[i];
        if (ch != u'%') {
            out += ch;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        size_t j = 0;
        Spec sp = ReadSpec(fmt, i, j, taken);
        if (j >= fmt.size()) {
            out.append(fmt.substr(i));
            break;
        }
        sp.conv = char(fmt[j]);
        // An unknown conversion is copied as it stands.
        if (!AppendConversion(sp, taken, out))
            out.append(fmt.substr(i, j - i + 1));
        i = j;
    }
    return out;
}

// --- CString ------------------------------------------------------------------------------------

CString CString::FromUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
            if ((s[i + 1] & 0xC0) != 0x80 || cp < 0x80)
                cp = 0xFFFD, len = 1;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
            if ((s[i + 1] & 0xC0) != 0x80 || (s[i + 2] & 0xC0) != 0x80 || cp < 0x800)
                cp = 0xFFFD, len = 1;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
            if ((s[i + 1] & 0xC0) != 0x80 || (s[i + 2] & 0xC0) != 0x80 || (s[i + 3] & 0xC0) != 0x80 || cp < 0x10000 ||
                cp > 0x10FFFF)
                cp = 0xFFFD, len = 1;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
        i += len;
    }
    return CString(std::move(out));
}

std::string CString::ToUtf8() const
{
    std::string out;
    out.reserve(m_s.size());
    for (size_t i = 0; i < m_s.size(); ++i) {
        char32_t c = m_s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < m_s.size() && m_s[i + 1] >= 0xDC00 && m_s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (m_s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

int CString::Compare(const char16_t* s) const
{
    int r = m_s.compare(s ? s : u"");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char16_t* s) const
{
    std::u16string_view b = s ? s : u"";
    size_t n = std::min(m_s.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = VmxToLowerAscii(m_s[i]), y = VmxToLowerAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return m_s.size() == b.size() ? 0 : (m_s.size() < b.size() ? -1 : 1);
}

CString CString::Left(int n) const
{
    if (n <= 0)
        return CString();
    return CString(m_s.substr(0, size_t(n)));
}

CString CString::Right(int n) const
{
    if (n <= 0)
        return CString();
    if (size_t(n) >= m_s.size())
        return *this;
    return CString(m_s.substr(m_s.size() - size_t(n)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (size_t(first) >= m_s.size())
        return CString();
    return CString(m_s.substr(size_t(first), size_t(count)));
}

int CString::Find(char16_t ch, int start) const
{
    if (start < 0 || size_t(start) > m_s.size())
        return -1;
    size_t p = m_s.find(ch, size_t(start));
    return p == std::u16string::npos ? -1 : int(p);
}

int CString::Find(const char16_t* sub, int start) const
{
    if (!sub || start < 0 || size_t(start) > m_s.size())
        return -1;
    size_t p = m_s.find(sub, size_t(start));
    return p == std::u16string::npos ? -1 : int(p);
}

int CString::ReverseFind(char16_t ch) const
{
    size_t p = m_s.rfind(ch);
    return p == std::u16string::npos ? -1 : int(p);
}

int CString::FindOneOf(const char16_t* set) const
{
    for (size_t i = 0; i < m_s.size(); ++i)
        if (InSet(m_s[i], set))
            return int(i);
    return -1;
}

int CString::Replace(char16_t from, char16_t to)
{
    int n = 0;
    for (char16_t& c : m_s)
        if (c == from)
            c = to, ++n;
    return n;
}

int CString::Replace(const char16_t* from, const char16_t* to)
{
    std::u16string_view f = from ? from : u"";
    std::u16string_view t = to ? to : u"";
    if (f.empty())
        return 0;
    int n = 0;
    std::u16string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_s.find(f, pos);
        if (hit == std::u16string::npos)
            break;
        out.append(m_s, pos, hit - pos);
        out.append(t);
        pos = hit + f.size();
        ++n;
    }
    if (n) {
        out.append(m_s, pos, std::u16string::npos);
        m_s = std::move(out);
    }
    return n;
}

int CString::Remove(char16_t ch)
{
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return int(before - m_s.size());
}

int CString::Insert(int index, char16_t ch)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(size_t(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char16_t* s)
{
    index = std::clamp(index, 0, GetLength());
    if (s)
        m_s.insert(size_t(index), s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && size_t(index) < m_s.size())
        m_s.erase(size_t(index), size_t(count));
    return GetLength();
}

CString& CString::MakeLower()
{
    for (char16_t& c : m_s)
        c = VmxToLowerAscii(c);
    return *this;
}

CString& CString::MakeUpper()
{
    for (char16_t& c : m_s)
        c = VmxToUpperAscii(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && IsSpace(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

CString& CString::Trim(char16_t ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::TrimLeft(char16_t ch)
{
    const char16_t set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(char16_t ch)
{
    const char16_t set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::TrimLeft(const char16_t* set)
{
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], set))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight(const char16_t* set)
{
    size_t n = m_s.size();
    while (n > 0 && InSet(m_s[n - 1], set))
        --n;
    m_s.resize(n);
    return *this;
}

CString CString::Tokenize(const char16_t* delims, int& start) const
{
    if (start < 0) {
        start = -1;
        return CString();
    }
    size_t i = size_t(start);
    while (i < m_s.size() && InSet(m_s[i], delims))
        ++i;
    if (i >= m_s.size()) {
        start = -1;
        return CString();
    }
    size_t e = i;
    while (e < m_s.size() && !InSet(m_s[e], delims))
        ++e;
    start = int(e < m_s.size() ? e + 1 : e);
    return CString(m_s.substr(i, e - i));
}

CString CString::SpanIncluding(const char16_t* set) const
{
    size_t i = 0;
    while (i < m_s.size() && InSet(m_s[i], set))
        ++i;
    return Left(int(i));
}

CString CString::SpanExcluding(const char16_t* set) const
{
    size_t i = 0;
    while (i < m_s.size() && !InSet(m_s[i], set))
        ++i;
    return Left(int(i));
}

char16_t* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength()) {
        size_t keep = m_s.size();
        m_s.resize(size_t(minLength));
        std::fill(m_s.begin() + long(keep), m_s.end(), u'\0');
    }
    return m_s.data();
}

char16_t* CString::GetBufferSetLength(int length)
{
    m_s.resize(size_t(std::max(length, 0)));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        size_t z = m_s.find(u'\0');
        if (z != std::u16string::npos)
            m_s.resize(z);
    } else if (size_t(newLength) <= m_s.size()) {
        m_s.resize(size_t(newLength));
    }
}

BOOL AfxExtractSubString(CString& field, const char16_t* full, int index, char16_t separator)
{
    field.Empty();
    if (!full || index < 0)
        return FALSE;
    std::u16string_view s(full);
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        size_t sep = s.find(separator, start);
        if (sep == std::u16string_view::npos)
            return FALSE;
        start = sep + 1;
    }
    size_t end = s.find(separator, start);
    field = CString(s.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
    return TRUE;
}
