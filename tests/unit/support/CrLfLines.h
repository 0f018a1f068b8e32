// The lines of an emitted text (PHP, markup, style rules), which ends every line with CR LF.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vmxtest {

// Splits at CR LF. Text after the last CR LF is kept as a last line, so a comparison shows it.
inline std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The same lines, failing the test for text after the last CR LF and for a bare CR or LF.
inline std::vector<std::string> StrictCrLfLines(const std::string& text)
{
    std::vector<std::string> lines = SplitCrLf(text);
    if (!text.empty() && text.compare(text.size() - std::min<size_t>(2, text.size()), 2, "\r\n") != 0) {
        ADD_FAILURE() << "last line without CR LF: " << lines.back();
        lines.pop_back();
    }
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare line break in: " << line;
    return lines;
}

} // namespace vmxtest
