#include "PhpLiteral.h"

#include "core/CodePage.h"

#include <string>

namespace {

CString EscapeWith(const CString& text, std::u16string_view special)
{
    std::u16string out;
    out.reserve(text.str().size());
    for (char16_t ch : text.str()) {
        if (special.find(ch) != std::u16string_view::npos)
            out += u'\\';
        out += ch;
    }
    return CString(std::move(out));
}

// Code pages in which a non-ASCII character can contain bytes below 0x80.
bool HidesAsciiBytes(UINT codePage)
{
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        codePage = GetACP();
    switch (codePage) {
    case 932:   // Shift_JIS: trail bytes 0x40..0x7E
    case 936:   // GBK: trail bytes 0x40..0x7E
    case 950:   // Big5: trail bytes 0x40..0x7E
    case 50220: // ISO-2022-JP: 7-bit throughout
        return true;
    default: return false;
    }
}

bool HasNonAscii(const CString& text)
{
    for (char16_t ch : text.str())
        if (ch >= 0x80)
            return true;
    return false;
}

} // namespace

CString PhpSingleQuoted(const CString& text)
{
    return EscapeWith(text, u"\\'");
}

CString PhpDoubleQuoted(const CString& text)
{
    return EscapeWith(text, u"\\\"$");
}

CString PhpDoubleQuoted(const CString& text, UINT codePage)
{
    if (!HidesAsciiBytes(codePage) || !HasNonAscii(text))
        return PhpDoubleQuoted(text);
    const std::u16string& s = text.str();
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] < 0x80) {
            if (s[i] == u'\\' || s[i] == u'"' || s[i] == u'$')
                out += u'\\';
            out += s[i++];
            continue;
        }
        // A whole run at once, so a stateful code page opens and closes its shift only once.
        size_t end = i;
        while (end < s.size() && s[end] >= 0x80)
            ++end;
        std::string bytes = VmxWideToCodePage(codePage, std::u16string_view(s).substr(i, end - i));
        for (unsigned char b : bytes) {
            static const char16_t digits[] = u"0123456789ABCDEF";
            out += u"\\x";
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        i = end;
    }
    return CString(std::move(out));
}

CString PhpStringLiteral(const CString& text, UINT codePage)
{
    if (HidesAsciiBytes(codePage) && HasNonAscii(text))
        return u"\"" + PhpDoubleQuoted(text, codePage) + u"\"";
    return u"'" + PhpSingleQuoted(text) + u"'";
}

CString MarkupOutsidePhp(const CString& text)
{
    CString out = text;
    out.Replace(u"<?", u"<<?php ?>?");
    return out;
}

CString MarkupOutsidePhp(const CString& text, UINT codePage)
{
    if (!HidesAsciiBytes(codePage) || !HasNonAscii(text))
        return MarkupOutsidePhp(text);
    const std::u16string& s = text.str();
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] < 0x80) {
            if (s[i] == u'<' && i + 1 < s.size() && s[i + 1] == u'?')
                out += u"<<?php ?>";
            else
                out += s[i];
            ++i;
            continue;
        }
        size_t end = i;
        while (end < s.size() && s[end] >= 0x80)
            ++end;
        const std::u16string_view run = std::u16string_view(s).substr(i, end - i);
        if (VmxWideToCodePage(codePage, run).find("<?") == std::string::npos) {
            out += run;
        } else {
            // PHP prints the run's own bytes; a line break after it goes into the same echo,
            // since PHP drops the one that follows "?>".
            while (end < s.size() && (s[end] == u'\r' || s[end] == u'\n'))
                ++end;
            out += u"<?php echo " + PhpStringLiteral(CString(std::u16string(s.substr(i, end - i))), codePage).str() +
                   u"; ?>";
        }
        i = end;
    }
    return CString(std::move(out));
}

CString PhpInt(int value)
{
    CString s;
    s.Format(u"%d", value);
    return s;
}

CString PhpIntFromText(const CString& text, int fallback)
{
    CString t = text;
    t.Trim();
    const std::u16string& s = t.str();
    size_t first = (!s.empty() && (s[0] == u'-' || s[0] == u'+')) ? 1 : 0;
    size_t digits = s.size() - first;
    if (digits == 0 || digits > 9)
        return PhpInt(fallback);
    int value = 0;
    for (size_t i = first; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return PhpInt(fallback);
        value = value * 10 + (s[i] - u'0');
    }
    return PhpInt(s[0] == u'-' ? -value : value);
}

CString MySqlIdentifier(const CString& name)
{
    std::u16string out = u"`";
    for (char16_t ch : name.str()) {
        out += ch;
        if (ch == u'`')
            out += u'`';
    }
    out += u'`';
    return CString(std::move(out));
}
