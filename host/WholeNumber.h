// Whole numbers typed on the command line or in an edit script, read with their range checked.
#pragma once
#include <optional>
#include <string>

namespace vmxhost {

// The decimal number `text` (an optional "-", then digits only) when it lies from min to max;
// nothing for any other text, however many digits it has.
std::optional<int> WholeNumber(const std::string& text, int min, int max);

// "a whole number from MIN to MAX, not "TEXT"", for a message.
std::string WholeNumberWanted(const std::string& text, int min, int max);

} // namespace vmxhost
