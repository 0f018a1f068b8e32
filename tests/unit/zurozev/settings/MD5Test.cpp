#include "MD5.h"

#include "core/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Digest(const std::string& bytes)
{
    CMD5 md5;
    md5.Update(reinterpret_cast<const BYTE*>(bytes.data()), std::uint32_t(bytes.size()));
    md5.Final();
    BYTE digest[16];
    md5.GetDigest(digest);
    return MD5DigestToString(digest).ToUtf8();
}

const struct {
    const char* message;
    const char* digest;
} kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5, RfcTestSuite)
{
    for (const auto& v : kRfcSuite) {
        EXPECT_EQ(Digest(v.message), v.digest) << v.message;
        EXPECT_EQ(MD5String(CString::FromUtf8(v.message)).ToUtf8(), v.digest) << v.message;
    }
}

TEST(MD5, PaddingAtTheBlockBoundary)
{
    // 55 bytes still fit the length into the first block; 56 need a second one.
    EXPECT_EQ(Digest(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(Digest(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(Digest(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(MD5, ChunkedUpdatesEqualOneUpdate)
{
    std::string message;
    for (int i = 0; i < 1000; ++i)
        message += char(i * 7 + 3);
    const std::string whole = Digest(message);
    for (size_t chunk : {1u, 3u, 55u, 63u, 64u, 65u, 127u, 999u}) {
        CMD5 md5;
        for (size_t at = 0; at < message.size(); at += chunk) {
            std::string part = message.substr(at, chunk);
            md5.Update(reinterpret_cast<const BYTE*>(part.data()), std::uint32_t(part.size()));
        }
        md5.Update(nullptr, 0);
        md5.Final();
        BYTE digest[16];
        md5.GetDigest(digest);
        EXPECT_EQ(MD5DigestToString(digest).ToUtf8(), whole) << chunk;
    }
}

TEST(MD5, TextIsTakenInTheAnsiCodePage)
{
    // "é" is one byte (E9) in 1252; characters 1252 lacks all become "?".
    EXPECT_EQ(MD5String(u"\u00E9").ToUtf8(), Digest("\xE9"));
    EXPECT_EQ(MD5String(u"a\u4E2D").ToUtf8(), Digest("a?"));
    EXPECT_EQ(MD5String(u"a\u4E2D"), MD5String(u"a\u0416"));
    VmxSetAnsiCodePage(1251);
    EXPECT_EQ(MD5String(u"\u0416").ToUtf8(), Digest("\xC6"));
    VmxSetAnsiCodePage(1252);
    EXPECT_EQ(MD5String(u"lumbrick").ToUtf8(), Digest("lumbrick"));
}

} // namespace
