// The buffer rule of the plug-ins' text exports.
#pragma once
#include "core/WinTypes.h"

// Copies at most size - 1 characters of `text` and a terminating null into the buffer and
// returns the smaller of size and the text's length. A null buffer or a size of 0 receives
// nothing.
int CopyTextToBuffer(LPWSTR buffer, UINT size, const char16_t* text);
