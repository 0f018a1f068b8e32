// Settings pasted into generated PHP: string literals that read back as the setting whatever it
// holds, numbers written as PHP numbers and MySQL identifiers, so no setting can end a literal
// early or break the page.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

// Body of a '...' literal (without the quotes): backslash and single quote get a backslash.
CString PhpSingleQuoted(const CString& text);
// Body of a "..." literal (without the quotes): backslash, double quote and dollar get a
// backslash, so nothing is interpolated and no escape sequence is formed.
CString PhpDoubleQuoted(const CString& text);
// The same for a page written in `codePage` (CP_ACP and CP_THREAD_ACP: the ANSI code page).
// In Shift_JIS, GBK, Big5 and ISO-2022-JP a character's bytes can include those of "\" or a
// quote, which PHP would read as part of the literal's syntax; there every non-ASCII character
// is written as "\x" escapes of its bytes in that code page. Elsewhere as PhpDoubleQuoted.
CString PhpDoubleQuoted(const CString& text, UINT codePage);
// A whole literal, quotes included, for a page written in `codePage`: '...' unless the text
// needs the escapes above, then "...".
CString PhpStringLiteral(const CString& text, UINT codePage);
// A setting written as it stands into the page's markup, outside PHP: every "<?" gets an empty
// PHP block between its two characters, so PHP sends the same characters and never opens a
// block there (short open tags included).
CString MarkupOutsidePhp(const CString& text);
// The same for a page written in `codePage`, where the bytes of non-ASCII characters can read
// "<?" too (ISO-2022-JP writes two-byte characters in ASCII bytes): PHP prints such a run of
// characters from a literal of its bytes, so the page sends the same bytes in any context.
CString MarkupOutsidePhp(const CString& text, UINT codePage);
// A whole number in decimal ("-5", "0", "25").
CString PhpInt(int value);
// A number typed as text (such as a port): its decimal value when the text, without blanks at
// either end, is a whole number of at most nine digits; otherwise `fallback`.
CString PhpIntFromText(const CString& text, int fallback);
// A MySQL identifier between backticks, backticks inside doubled.
CString MySqlIdentifier(const CString& name);
