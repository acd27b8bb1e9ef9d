/*
 * Checks the MD5 functions against known digests, from short texts to a million bytes. Most tests
 * compare the hex form, and the last one ties that form to the raw digest bytes. The chosen
 * lengths and byte values aim at the places where padding, block splitting and signed characters
 * tend to go wrong.
 */
#include "framework/data/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppCore::Md5;

struct Vector {
    std::string input;
    const char* hex;
};

// RFC 1321, appendix A.5.
TEST(Md5, RfcTestSuite) {
    const Vector cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // HexDigest is compared with a C string by content, so letter case counts and upper-case
    // digits would fail.
    for (const auto& c : cases) EXPECT_EQ(Md5::HexDigest(c.input), c.hex) << '"' << c.input << '"';
}

// Repeats a to z up to the given length: 28 gives the alphabet followed by "ab".
std::string Alphabet(size_t length) {
    std::string s(length, ' ');
    for (size_t i = 0; i < length; ++i) s[i] = char('a' + i % 26);
    return s;
}

// Lengths around the padding boundaries (56 bytes mod 64) and across blocks; references from coreutils
// md5sum.
TEST(Md5, PaddingBoundariesAndMultipleBlocks) {
    // Padding takes at least 9 bytes, one marker and an 8-byte length. So 55 bytes still fit one
    // 64-byte block and 56 need a second; likewise 119 fill two blocks and 120 need a third.
    const std::pair<size_t, const char*> cases[] = {
        {55, "0d7ae056b2f015cd7dc67494efd658f1"},  {56, "31fcfb5165169eb55898e7e4cf34d19a"},
        {57, "fd62afaf3aa1e2a52882cb464f5ccc4d"},  {63, "1b30c0670c15e7da3c2ba7bce77ebe99"},
        {64, "a2eaf6295c32adc403865fd96a2f182b"},  {65, "eba2cce0ca8df47e62414a736b3105a2"},
        {119, "b05187e08da41fa3ef16bd56afaafd99"}, {120, "62af9b597a9f55e16ab2b897387fc052"},
        {128, "3e8c1ccbd71838ef3df4b72e57fb9bf6"},
    };
    for (const auto& [length, hex] : cases) EXPECT_EQ(Md5::HexDigest(Alphabet(length)), hex) << length;
    // A million bytes are exactly 15625 blocks, which leaves the padding in a block by itself.
    EXPECT_EQ(Md5::HexDigest(std::string(1000000, 'a')), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(Md5, HighBytesAndEmbeddedZeros) {
    // The explicit length keeps the zero byte and what follows it; a plain C string would end
    // there.
    EXPECT_EQ(Md5::HexDigest(std::string("\xff\x80\x00\x7f", 4)), "f5a2d8b473a77f549ce577d866ec9506");
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // \x9f escape.
    EXPECT_EQ(Md5::HexDigest("Gr\xc3\xbc\xc3\x9f"
                             "e"),
              "49c5f675b49037b6044b803ac9d1a6d7");
}

TEST(Md5, HexDigestIsTheDigestInLowerCaseHex) {
    const auto digest = Md5::Digest("abc");
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
    const std::string hex = Md5::HexDigest("abc");
    ASSERT_EQ(hex.size(), 32u);
    // Byte i sits at characters 2i and 2i+1. stoi accepts either letter case, so lower case is
    // settled by the digests compared above.
    for (size_t i = 0; i < digest.size(); ++i)
        EXPECT_EQ(std::stoi(hex.substr(i * 2, 2), nullptr, 16), digest[i]) << i;
}

}  // namespace
