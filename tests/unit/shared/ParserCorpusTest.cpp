// Replays the parser corpus: each file whole, read both ways, and every prefix and one-byte
// deletion of it, through all entry points of both readers (clean under the sanitizers).
#include "ParserProbe.h"
#include "TestSupport.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

TEST(ParserCorpus, EveryInputKeepsTheReadersInvariants)
{
    const fs::path corpus = fs::path(VMX_SOURCE_DIR) / "tests/unit/shared/corpus";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ++files;
        std::vector<std::string> variants = {bytes};
        for (size_t n = 0; n < bytes.size(); ++n) {
            variants.push_back(bytes.substr(0, n));
            variants.push_back(bytes.substr(0, n) + bytes.substr(n + 1));
        }
        for (const std::string& variant : variants) {
            for (const std::u16string& text : {vmxtest::BytesAsLatin1(variant), vmxtest::BytesAsUtf16(variant)}) {
                const std::string broken = vmxtest::ProbeParsers(text);
                ASSERT_EQ(broken, "") << entry.path().filename() << ": " << variant;
            }
        }
        CXmlDocument doc;
        const int loaded = doc.LoadJsonFile(vmxtest::Wide(entry.path().string()));
        EXPECT_TRUE(loaded == 0 || loaded == -2 || loaded == -3) << entry.path();
    }
    EXPECT_GT(files, 0) << "no corpus in " << corpus;
}

} // namespace
