// Splitting the steps of an edit script into words.
#pragma once
#include <string>

namespace vmxhost {

// Splits off the first word of `rest`; a double-quoted text may hold blanks and loses its
// quotes. False when no word is left (or a quote is not closed).
bool TakeStepWord(std::string& rest, std::string& word);

} // namespace vmxhost
