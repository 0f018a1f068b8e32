// Runs every entry point of the XML and JSON readers over one input and checks what must hold
// whatever the input: results in range, failed parses leave empty documents, the trees link up.
// Shared by the corpus replay and the fuzzer.
#pragma once
#include <string>

namespace vmxtest {

// An empty text when every check holds, else what broke.
std::string ProbeParsers(const std::u16string& text);

// The two readings of raw bytes the probes use: one character per byte, and UTF-16LE pairs.
std::u16string BytesAsLatin1(const std::string& bytes);
std::u16string BytesAsUtf16(const std::string& bytes);

} // namespace vmxtest
