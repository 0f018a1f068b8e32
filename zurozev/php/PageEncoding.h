// The code page the review page is written in, and what follows from it: the charset name the
// page gives PHP's HTML escaping and the digest of a text as the page's visitors post it.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

namespace zurozev::php {

// Empty charset: the thread's ANSI code page (CP_THREAD_ACP); otherwise the character-set
// table's page for the name (0, the ANSI code page, when the name is not in the table).
UINT PageCodePage(const CString& charset);
// Charset argument for htmlspecialchars: the page's own set where PHP knows it, and
// "ISO-8859-1" for the rest, which leaves every byte of 0x80 and above alone (no multi-byte
// character of these code pages holds a byte that HTML escaping changes).
CString PhpHtmlCharset(UINT codePage);
// MySQL's name of the connection character set that carries the page's bytes unchanged
// (utf8mb4 for UTF-8, so four-byte characters survive); empty when MySQL has none.
CString MySqlCharset(UINT codePage);
// iconv's name of a stateful encoding (ISO-2022-JP), whose bytes change meaning with the shift
// state: posted text is sanitised and cut in UTF-8 and converted back. Empty for the others.
CString StatefulCharset(UINT codePage);
// Lowercase hexadecimal MD5 of the text's bytes in the code page (what PHP's md5 gives for the
// same text posted from a page in that encoding).
CString PageDigest(const CString& text, UINT codePage);

} // namespace zurozev::php
