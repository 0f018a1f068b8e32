// Lines of the review page's document inside its PHP parts: each HTML line is an echo of a
// double-quoted PHP literal that ends with "\r\n". Bodies are the inside of such a literal.
#pragma once
#include "core/CString.h"
#include "PhpText.h"

#include <string>
#include <string_view>

namespace zurozev::php {

struct PageContext;

// The page's own file name, spliced into an echoed literal.
inline constexpr std::u16string_view kPageSelf = u"\" . basename(__FILE__) . \"";
// The server block's test for the administrator's request.
inline constexpr std::u16string_view kIsAdmin = u"$is_admin";

// echo "body\r\n";
void EchoLine(PhpText& out, int level, std::u16string_view body);
// echo "body"; (no line end, for pieces that sit inline)
void EchoInline(PhpText& out, int level, std::u16string_view body);
// An alert row (row, col-xs-12, a div of `classes`, an h3 holding `content`), closed again.
void EchoAlertRow(PhpText& out, int level, std::u16string_view classes, std::u16string_view content);
// A setting text as the inside of an echoed literal, safe for the page's character set.
std::u16string SettingInLiteral(const PageContext& page, const CString& text);
// A number in decimal.
std::u16string Decimal(int value);

} // namespace zurozev::php
