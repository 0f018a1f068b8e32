// CssRules: style rules written as lines of generated text: the selector line, "{", one
// "property: value;" declaration per line one level in, "}". Both plug-ins' style rules use it.
#pragma once
#include "PhpText.h"

#include "core/CString.h"
#include "core/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CssRules {
public:
    explicit CssRules(PhpText& out) : m_out(out) {}

    // Adds the declaration "property: value;" to the rule being built; a blank value, which
    // would make the declaration invalid, adds nothing.
    CssRules& D(std::u16string_view property, std::u16string_view value);
    // Writes the declarations added since the last rule under `selectors` (which may span lines).
    void Rule(std::u16string_view selectors);

    PhpText& Out() { return m_out; }

private:
    PhpText& m_out;
    std::vector<std::u16string> m_decls;
};

// "12px" (a value worked out in 64 bits from settings, too).
std::u16string CssPx(std::int64_t n);
// The icon's SVG picture with its shapes filled in `color`, as the CSS value url('data:...').
std::u16string CssIconPicture(const CString& svg, COLORREF color);
