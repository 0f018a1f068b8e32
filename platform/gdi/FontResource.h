// GDI's font-resource query: what a font file says about itself, read from its naming table.
#pragma once
#include "core/WinTypes.h"

// Query types of GetFontResourceInfoW; only the description is answered.
constexpr DWORD GFRI_DESCRIPTION = 1;

// Writes the font file's full name (name 4 of its first face, else its family and style) as
// null-terminated UTF-16 into `buffer`; `*size` gives the buffer's bytes and receives the bytes
// the answer needs. FALSE for another query type, an unreadable file or too small a buffer.
extern "C" VMX_EXPORT BOOL GetFontResourceInfoW(LPCWSTR filename, DWORD* size, LPVOID buffer, DWORD queryType);
