/*
 * Splits a step's text from the front: a successful call moves one word out of `rest`, so callers
 * take verb, control and arguments in turn.
 */
#include "StepWords.h"

namespace vmxhost {

bool TakeStepWord(std::string& rest, std::string& word)
{
    size_t i = rest.find_first_not_of(" \t");
    if (i == std::string::npos) {
        rest.clear();
        return false;
    }
    if (rest[i] == '"') {
        size_t end = rest.find('"', i + 1);
        // An unclosed quote fails with `rest` and `word` unchanged.
        if (end == std::string::npos)
            return false;
        word = rest.substr(i + 1, end - i - 1);
        rest = rest.substr(end + 1);
        return true;
    }
    size_t end = rest.find_first_of(" \t", i);
    word = rest.substr(i, end == std::string::npos ? std::string::npos : end - i);
    rest = end == std::string::npos ? std::string() : rest.substr(end);
    return true;
}

} // namespace vmxhost
