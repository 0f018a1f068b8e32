// CMD5: the RFC 1321 message digest, and the hexadecimal digest of a text in the ANSI code page
// (the form the generated page compares a posted administrator password with).
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <cstdint>

class CMD5 {
public:
    CMD5();
    virtual ~CMD5() = default;

    void Update(const BYTE* input, std::uint32_t length);
    void Final();
    void GetDigest(BYTE digest[16]) const;
    void Transform(const BYTE block[64]);

private:
    std::uint32_t m_count[2]; // message length in bits, low word first
    std::uint32_t m_state[4]; // A, B, C, D
    BYTE m_buffer[64];        // the part of the message that does not yet fill a block
};

// The 16 digest bytes as 32 lowercase hexadecimal digits.
CString MD5DigestToString(const BYTE digest[16]);
// MD5 of the text converted to the ANSI code page (unmappable characters become "?").
CString MD5String(const CString& text);
// The same digest over the text's bytes in the given code page.
CString MD5StringInCodePage(const CString& text, UINT codePage);
