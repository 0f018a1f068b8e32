// PhpText: generated PHP, HTML or CSS as wide text, built line by line. Every line ends with
// CR LF; an indentation level stands for three blanks.
#pragma once
#include "core/CString.h"

#include <initializer_list>
#include <string_view>

// Any wide text a line is made of: a literal, a view, a std::u16string or a CString.
class PhpTextArg {
public:
    PhpTextArg(std::u16string_view text) : m_text(text) {}
    PhpTextArg(const char16_t* text) : m_text(text ? text : u"") {}
    PhpTextArg(const std::u16string& text) : m_text(text) {}
    PhpTextArg(const CString& text) : m_text(text.view()) {}
    std::u16string_view view() const { return m_text; }

private:
    std::u16string_view m_text;
};

class PhpText {
public:
    // Appends the text and CR LF.
    void Line(PhpTextArg text);
    // Appends three blanks per level, the text and CR LF.
    void Line(int level, PhpTextArg text);
    // An empty line (CR LF only).
    void Line() { Line(PhpTextArg(u"")); }
    // Several lines at one level.
    void Lines(std::initializer_list<std::u16string_view> lines);
    void Lines(int level, std::initializer_list<std::u16string_view> lines);
    // A block of source: every line of the text (lines separated by "\n") with CR LF.
    void Block(PhpTextArg text) { Block(0, text); }
    // The same with every non-empty line indented by `level`.
    void Block(int level, PhpTextArg text);
    // Appends the text as it stands, without a line end.
    void Raw(PhpTextArg text);

    const CString& Text() const { return m_text; }

private:
    CString m_text;
};
