// libFuzzer entry point over both readers; built only as the fuzz_parsers target (clang), see
// test.cmake. Each input is read one character per byte and as UTF-16LE pairs.
#ifdef VMX_PARSER_FUZZER
#include "ParserProbe.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const std::u16string& text : {vmxtest::BytesAsLatin1(bytes), vmxtest::BytesAsUtf16(bytes)}) {
        const std::string broken = vmxtest::ProbeParsers(text);
        if (!broken.empty()) {
            std::fprintf(stderr, "parser invariant broken: %s\n", broken.c_str());
            std::abort();
        }
    }
    return 0;
}
#endif
