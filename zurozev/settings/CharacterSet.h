// CCharacterSet: the fixed list of character sets the generated review page can be written in,
// each a display name "Language (CHARSET)" and the Windows code page it is encoded with.
#pragma once
#include "core/CString.h"

class CCharacterSet {
public:
    CCharacterSet() = default;
    virtual ~CCharacterSet() = default;

    int GetCount() const;
    // The index must lie in 0 .. GetCount() - 1.
    CString GetName(int index) const;
    // The charset name: the text in parentheses of the display name.
    CString GetCharset(int index) const;
    // Code page of the first entry whose charset name equals `charset` ignoring ASCII case; 0 when
    // none does (0 is also ISO-8859-1's page, the system's ANSI code page).
    int GetCodePage(const CString& charset) const;

    static const char16_t* const s_names[];
    static const int s_codePages[];
};
