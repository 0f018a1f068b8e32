// Wide text converted into a code page as one zero-terminated block, the form in which the
// review page is written.
#pragma once
#include "core/WinTypes.h"

#include <memory>

// The converted bytes followed by a zero byte, or null when the text cannot be converted.
// `length` is in UTF-16 units; -1 converts up to and including the text's terminating zero.
std::unique_ptr<char[]> WideToMultiByte(LPCWSTR text, int length, UINT codePage);
