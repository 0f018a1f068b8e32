/*
 * Collects generated text in one growing string to which the methods append. The line-wise methods
 * all end in the one-argument Line, which alone writes the line end.
 */
#include "PhpText.h"

void PhpText::Line(PhpTextArg text)
{
    m_text.str().append(text.view());
    m_text.str().append(u"\r\n");
}

void PhpText::Line(int level, PhpTextArg text)
{
    if (level > 0)
        m_text.str().append(size_t(level) * 3, u' ');
    Line(text);
}

void PhpText::Lines(std::initializer_list<std::u16string_view> lines)
{
    for (auto line : lines)
        Line(line);
}

void PhpText::Lines(int level, std::initializer_list<std::u16string_view> lines)
{
    for (auto line : lines)
        Line(level, line);
}

void PhpText::Block(int level, PhpTextArg text)
{
    std::u16string_view rest = text.view();
    while (!rest.empty()) {
        size_t end = rest.find(u'\n');
        const std::u16string_view line = rest.substr(0, end);
        // Blank lines get level 0, so they carry no trailing blanks.
        Line(line.empty() ? 0 : level, line);
        // A last line without a line feed takes all that is left.
        rest.remove_prefix(end == std::u16string_view::npos ? rest.size() : end + 1);
    }
}

void PhpText::Raw(PhpTextArg text)
{
    m_text.str().append(text.view());
}
