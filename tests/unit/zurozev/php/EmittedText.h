// Helpers of the emitter tests: the emitted PHP as UTF-8 lines, with their indentation.
#pragma once
#include "core/CString.h"
#include "support/CrLfLines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace post_test {

// The text split at CR LF; a line end without CR is kept inside its line, so it shows.
inline std::vector<std::string> SplitLines(const CString& text)
{
    return vmxtest::SplitCrLf(text.ToUtf8());
}

inline std::string Trimmed(const std::string& line)
{
    size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

// True when a line of the text reads `line` once its indentation is removed.
inline bool HasLine(const CString& text, const std::string& line)
{
    auto lines = SplitLines(text);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return Trimmed(l) == line; });
}

inline bool Contains(const CString& text, const std::string& part)
{
    return text.ToUtf8().find(part) != std::string::npos;
}

} // namespace post_test
