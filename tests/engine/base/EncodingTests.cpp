/*
 * Checks binary-to-text encoding, digests, checksums and unique identifiers against known answers
 * and, where there is a way back, against their own inverse. Fixed vectors show that the output is
 * what other implementations produce, and round trips show that nothing is lost. Malformed text
 * has to be refused with FormatException instead of giving a partial result.
 */
#include "engine/base/Base64.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Guid.h"
#include "engine/base/Hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Base64, MatchesTheStandardVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Three bytes make four characters and a short tail is padded: "f" is 0x66, bits 011001 10,
    // giving 25 (Z) and, with four zero bits added, 32 (g), then two '='. Lengths one to six cover
    // each remainder twice.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(c.plain)), c.encoded);
        EXPECT_EQ(Base64::DecodeToString(c.encoded), c.plain);
    }
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<std::uint8_t>(i));
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    EXPECT_EQ(Base64::DecodeToString("Zm9v\r\nYmFy"), "foobar");
}

// The cases cover missing padding, data after padding, a group with too few data characters,
// characters from the URL alphabet and lengths that aren't a multiple of four.
TEST(Base64, RejectsMalformedText) {
    for (const char* bad :
         {"Zg=", "Zg=a", "Z===", "====", "Zm9v!A==", "Zm9-", "Zm9_", "Z", "Zm9vY", "=Zm9"}) {
        EXPECT_THROW(Base64::Decode(bad), FormatException) << bad;
    }
}

TEST(Hash, MatchesTheRfcVectors) {
    EXPECT_EQ(Hash::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hash::Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(Hash::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hash::Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(Hash::Md5Hex("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
    EXPECT_EQ(Hash::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Hash::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // These 56 bytes fit one 64-byte block, but the 0x80 marker and the 8-byte length after them
    // do not, so the padding runs into a second block.
    EXPECT_EQ(Hash::Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Hash::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const std::string key1(20, '\x0b');
    EXPECT_EQ(Hash::HmacSha256Hex(key1, "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Hash::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // 131 bytes exceed SHA-256's 64-byte block, so HMAC must hash the key before using it.
    const std::string key6(131, '\xaa');
    EXPECT_EQ(Hash::HmacSha256Hex(key6, "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    // An empty key is a valid key (RFC 2104 pads it with zeros).
    EXPECT_EQ(Hash::HmacSha256Hex("", ""),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    // The raw digest is 32 bytes, which is 11 groups of three with the last one padded, so 44
    // characters.
    EXPECT_EQ(Base64::Encode(Hash::HmacSha256(Hash::BytesOf("k"), Hash::BytesOf("v"))).size(), 44u);

    EXPECT_EQ(Hash::Crc32(Hash::BytesOf("123456789")), 0xCBF43926U);
    EXPECT_EQ(Hash::Crc32(Hash::BytesOf("")), 0U);
    EXPECT_EQ(Hash::Crc32(Hash::BytesOf("The quick brown fox jumps over the lazy dog")), 0x414FA339U);
}

TEST(Guid, NewValuesAreVersion4InTheStandardForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
        for (std::size_t dash : {8u, 13u, 18u, 23u}) {
            EXPECT_EQ(text[dash], '-') << text;
        }
        // The third group starts at 14 with the version digit. The fourth starts at 19 with the
        // variant bits 10, so its first digit is 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Guid, TextFormsRoundTrip) {
    // Reading takes upper case, and text comes out in lower case. The third group starts with D,
    // so Parse also accepts identifiers that aren't version 4.
    const Guid g = Guid::Parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    EXPECT_EQ(g.ToString(), "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    EXPECT_EQ(g.ToString("N"), "6f9619ff8b86d011b42d00c04fc964ff");
    EXPECT_EQ(g.ToString("B"), "{6f9619ff-8b86-d011-b42d-00c04fc964ff}");
    EXPECT_EQ(g.ToString("P"), "(6f9619ff-8b86-d011-b42d-00c04fc964ff)");
    for (const char* form : {"D", "N", "B", "P"}) {
        EXPECT_EQ(Guid::Parse(g.ToString(form)), g) << form;
    }
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    EXPECT_FALSE(g.IsEmpty());
    EXPECT_THROW(g.ToString("Q"), FormatException);
}

TEST(Guid, RejectsMalformedText) {
    // After the first entry come a digit too few, a letter that isn't hex, a wrong separator,
    // brackets that don't match, and 31 digits without dashes.
    for (const char* bad : {"", "6f9619ff-8b86-d011-b42d-00c04fc964f", "6f9619ff-8b86-d011-b42d-00c04fc964fg",
                            "6f9619ff+8b86-d011-b42d-00c04fc964ff", "{6f9619ff-8b86-d011-b42d-00c04fc964ff)",
                            "6f9619ff8b86d011b42d00c04fc964f"}) {
        EXPECT_THROW(Guid::Parse(bad), FormatException) << bad;
    }
}

}  // namespace
}  // namespace engine
