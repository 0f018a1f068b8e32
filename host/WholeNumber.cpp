#include "WholeNumber.h"

namespace vmxhost {

std::optional<int> WholeNumber(const std::string& text, int min, int max)
{
    const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (first >= text.size())
        return std::nullopt;
    long long value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 0xFFFFFFFFLL) // far beyond any int: stop before the sum could overflow
            return std::nullopt;
    }
    if (first)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return int(value);
}

std::string WholeNumberWanted(const std::string& text, int min, int max)
{
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not \"" + text + "\"";
}

} // namespace vmxhost
