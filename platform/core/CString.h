// CString: the class library's wide string, held as UTF-16 code units, with a locale-free Format.
#pragma once
#include "core/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

// Holds text in one std::u16string and formats it from typed arguments. Lengths and indexes count
// UTF-16 units, so a character stored as a surrogate pair counts as two. Format and AppendFormat
// turn each argument into a CFormatArg, where overload resolution picks the kind, and pass the
// list to VmxFormat, whose result is then stored or appended. Constructors, assignment,
// concatenation and equality read a null text pointer as empty text. CFormatArg names CString
// before it is defined, which is why this declaration comes first.
class CString;

// One argument of CString::Format, captured with its type so formatting needs no varargs.
struct CFormatArg {
    // Tells which field holds the value: Int uses i, UInt and Char use u, Double uses d, Str uses
    // s, NarrowStr uses ns and Pointer uses p. The other fields keep their defaults, so the kind
    // must be tested before a value is read.
    enum class Kind { Int, UInt, Double, Str, NarrowStr, Char, Pointer };
    Kind kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    // A view, not a copy: the text must outlive the argument. Inside a Format call this holds even
    // for temporaries, which live until the end of the calling expression.
    std::u16string_view s;
    const char* ns = nullptr;
    const void* p = nullptr;

    CFormatArg(int v) : kind(Kind::Int), i(v) {}
    CFormatArg(long v) : kind(Kind::Int), i(v) {}
    CFormatArg(long long v) : kind(Kind::Int), i(v) {}
    CFormatArg(short v) : kind(Kind::Int), i(v) {}
    CFormatArg(signed char v) : kind(Kind::Int), i(v) {}
    CFormatArg(bool v) : kind(Kind::Int), i(v) {}
    CFormatArg(unsigned v) : kind(Kind::UInt), u(v) {}
    CFormatArg(unsigned long v) : kind(Kind::UInt), u(v) {}
    CFormatArg(unsigned long long v) : kind(Kind::UInt), u(v) {}
    CFormatArg(unsigned short v) : kind(Kind::UInt), u(v) {}
    CFormatArg(unsigned char v) : kind(Kind::UInt), u(v) {}
    CFormatArg(char16_t v) : kind(Kind::Char), u(v) {}
    // Going through unsigned char stops sign extension where char is signed: byte 0xE9 is stored
    // as 233, not as a huge 64-bit number.
    CFormatArg(char v) : kind(Kind::Char), u(static_cast<unsigned char>(v)) {}
    CFormatArg(double v) : kind(Kind::Double), d(v) {}
    CFormatArg(float v) : kind(Kind::Double), d(v) {}
    // The null test comes first because building a string_view from a null pointer is undefined.
    CFormatArg(const char16_t* v) : kind(Kind::Str), s(v ? std::u16string_view(v) : std::u16string_view()) {}
    CFormatArg(std::u16string_view v) : kind(Kind::Str), s(v) {}
    CFormatArg(const std::u16string& v) : kind(Kind::Str), s(v) {}
    CFormatArg(const CString& v);
    // Unlike the wide overload, a null pointer is kept as it is, so ns can be null even when the
    // kind is NarrowStr.
    CFormatArg(const char* v) : kind(Kind::NarrowStr), ns(v) {}
    // Pointers to other object types arrive here too, because C++ ranks the conversion to const
    // void* above the one to bool.
    CFormatArg(const void* v) : kind(Kind::Pointer), p(v) {}
};

// printf-style formatting into UTF-16, independent of the process locale.
std::u16string VmxFormat(std::u16string_view fmt, const std::vector<CFormatArg>& args);

class CString {
public:
    CString() = default;
    CString(const char16_t* s) : m_s(s ? s : u"") {}
    // Copies exactly n units without looking for a terminator, so s must have that many and nulls
    // inside are kept. A negative n gives empty text.
    CString(const char16_t* s, int n) : m_s(s ? std::u16string(s, n < 0 ? 0 : size_t(n)) : std::u16string()) {}
    // A zero or negative repeat gives empty text; without the test a negative count would become
    // an enormous size_t.
    CString(char16_t ch, int repeat = 1) : m_s(repeat > 0 ? size_t(repeat) : 0, ch) {}
    CString(std::u16string s) : m_s(std::move(s)) {}
    CString(std::u16string_view s) : m_s(s) {}
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char16_t* s)
    {
        m_s = s ? s : u"";
        return *this;
    }
    CString& operator=(char16_t ch)
    {
        m_s.assign(1, ch);
        return *this;
    }

    // UTF-8 at the edges of the process (command line, JSON files, test literals).
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    int GetLength() const { return int(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // A negative index turns into a very large size_t, so at() throws std::out_of_range for it
    // just as for an index past the end. The index equal to the length throws too; the terminator
    // can't be read this way.
    char16_t GetAt(int i) const { return m_s.at(size_t(i)); }
    char16_t operator[](int i) const { return m_s.at(size_t(i)); }
    void SetAt(int i, char16_t ch) { m_s.at(size_t(i)) = ch; }
    // The pointer refers to this object's own buffer and is good only until the string is changed
    // or destroyed. A reader that stops at the first null sees less than GetLength() reports if
    // the text has a null inside.
    operator const char16_t*() const { return m_s.c_str(); }
    const char16_t* GetString() const { return m_s.c_str(); }
    const std::u16string& str() const { return m_s; }
    std::u16string& str() { return m_s; }
    std::u16string_view view() const { return m_s; }

    CString& operator+=(const CString& s)
    {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(const char16_t* s)
    {
        if (s)
            m_s += s;
        return *this;
    }
    CString& operator+=(char16_t ch)
    {
        m_s += ch;
        return *this;
    }
    void Append(const CString& s) { m_s += s.m_s; }
    void AppendChar(char16_t ch) { m_s += ch; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    // The null test is needed here because std::u16string's own operator+ requires a valid
    // pointer.
    friend CString operator+(const CString& a, const char16_t* b) { return CString(a.m_s + (b ? b : u"")); }
    friend CString operator+(const char16_t* a, const CString& b) { return CString((a ? a : u"") + b.m_s); }
    friend CString operator+(const CString& a, char16_t b) { return CString(a.m_s + b); }
    friend CString operator+(char16_t a, const CString& b) { return CString(a + b.m_s); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char16_t* b) { return a.m_s == (b ? b : u""); }
    friend bool operator==(const char16_t* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char16_t* b) { return !(a == b); }
    friend bool operator!=(const char16_t* a, const CString& b) { return !(b == a); }
    // Orders by unit value, not by code point or language: U+1F600 begins with unit 0xD83D and so
    // sorts before U+FF01.
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend bool operator>(const CString& a, const CString& b) { return b.m_s < a.m_s; }
    friend bool operator<=(const CString& a, const CString& b) { return !(b.m_s < a.m_s); }
    friend bool operator>=(const CString& a, const CString& b) { return !(a.m_s < b.m_s); }

    // Ordinal comparisons; "NoCase" folds ASCII letters only, as the C locale does.
    int Compare(const char16_t* s) const;
    int CompareNoCase(const char16_t* s) const;

    // Substrings clamp their arguments to the text, as the class library does.
    CString Left(int n) const;
    CString Right(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(char16_t ch, int start = 0) const;
    int Find(const char16_t* sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int FindOneOf(const char16_t* set) const;

    int Replace(char16_t from, char16_t to);
    int Replace(const char16_t* from, const char16_t* to);
    int Remove(char16_t ch);
    int Insert(int index, char16_t ch);
    int Insert(int index, const char16_t* s);
    int Delete(int index, int count = 1);

    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char16_t ch);
    CString& TrimLeft(char16_t ch);
    CString& TrimRight(char16_t ch);
    CString& TrimLeft(const char16_t* set);
    CString& TrimRight(const char16_t* set);

    // Next token after `start` delimited by any of `delims`; start becomes -1 at the end.
    CString Tokenize(const char16_t* delims, int& start) const;
    CString SpanIncluding(const char16_t* set) const;
    CString SpanExcluding(const char16_t* set) const;

    // The result is built completely before m_s is replaced, so this string may itself be one of
    // the arguments. With no arguments the list is simply empty.
    template <typename... Args> void Format(const char16_t* fmt, const Args&... args)
    {
        m_s = VmxFormat(fmt ? fmt : u"", {CFormatArg(args)...});
    }
    // As in Format, the new text is complete before m_s grows, so views into the old buffer are no
    // longer needed by then.
    template <typename... Args> void AppendFormat(const char16_t* fmt, const Args&... args)
    {
        m_s += VmxFormat(fmt ? fmt : u"", {CFormatArg(args)...});
    }

    // Direct access for C-style callers; ReleaseBuffer(-1) cuts at the first null.
    char16_t* GetBuffer(int minLength = 0);
    char16_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    std::u16string m_s;
};

// Defined after CString because view() needs the complete class. The argument points into v, which
// must stay alive and unchanged until formatting is done.
inline CFormatArg::CFormatArg(const CString& v) : kind(Kind::Str), s(v.view()) {}

// ASCII letter-case helpers used wherever the system compares "without regard to case".
char16_t VmxToLowerAscii(char16_t c);
char16_t VmxToUpperAscii(char16_t c);

// The class library's field splitter: field `index` (from 0) of `full` cut at every `separator`.
// FALSE (and an empty field) when the text has fewer fields.
BOOL AfxExtractSubString(CString& field, const char16_t* full, int index, char16_t separator);
