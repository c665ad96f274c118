/*
 * Pins the text, byte and integer forms of a bundle hash against one another, and the rule for
 * which bundle names are accepted. Malformed text gives no value from TryParse but the zero hash
 * from Parse, so a caller of Parse detects failure through IsZero.
 */
#include "engine/bundles/BundleHash.h"
#include "engine/bundles/BundleName.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Hash.h"

namespace {

using engine::BundleHash;

TEST(BundleHash, TextFormRoundTripsAndZeroMeansNone) {
    const std::string text = "00112233445566778899aabbccddeeff";
    const BundleHash hash = BundleHash::Parse(text);
    EXPECT_FALSE(hash.IsZero());
    EXPECT_EQ(hash.ToString(), text);
    EXPECT_EQ(BundleHash::Parse("00112233445566778899AABBCCDDEEFF"), hash);
    // The four words are taken in reading order, most significant byte first: 0x00112233 supplies
    // the leading digits 00112233.
    EXPECT_EQ(BundleHash::FromParts(0x00112233U, 0x44556677U, 0x8899AABBU, 0xCCDDEEFFU), hash);

    EXPECT_TRUE(BundleHash().IsZero());
    EXPECT_EQ(BundleHash().ToString(), std::string(32, '0'));
    for (const char* bad :
         {"", "0011", "00112233445566778899aabbccddeeff0", "g0112233445566778899aabbccddeeff"}) {
        EXPECT_FALSE(BundleHash::TryParse(bad).has_value()) << bad;
        EXPECT_TRUE(BundleHash::Parse(bad).IsZero()) << bad;
    }
    EXPECT_EQ(BundleHash::FromParts(0, 0, 0, 7).ToString(), "00000000000000000000000000000007");
}

TEST(BundleHash, OfDataIsTheHeadOfItsSha256AndHashCodesFollowEquality) {
    // SHA-256 yields 32 bytes; only the first 16 are kept, which gives the 32 hex digits.
    EXPECT_EQ(BundleHash::Of(engine::Hash::BytesOf("abc")).ToString(), "ba7816bf8f01cfea414140de5dae2223");
    const BundleHash a = BundleHash::Parse("00112233445566778899aabbccddeeff");
    EXPECT_EQ(a.GetHashCode(), BundleHash(a.GetBytes()).GetHashCode());
    // Only the last digit differs, so a hash code that skipped the final byte would fail here.
    EXPECT_NE(a.GetHashCode(), BundleHash::Parse("00112233445566778899aabbccddeefe").GetHashCode());
    EXPECT_EQ(BundleHash().GetHashCode(), 0);
}

TEST(BundleName, OnlyPlainSegmentsMakeAName) {
    for (const char* good : {"shared", "defaultarena", "Tobble.asset", "a/b_c-d.e", "Assets/Configs/x"}) {
        EXPECT_TRUE(engine::IsValidBundleName(good)) << good;
    }
    // Dots may appear inside a segment, but a segment that is just "." or ".." is refused.
    for (const char* bad : {"", "/x", "x/", "a//b", ".", "..", "../x", "a/../b", "a/./b", "a b", "a?b",
                            "a%2e", "a\\b", "\xC3\xA9"}) {
        EXPECT_FALSE(engine::IsValidBundleName(bad)) << bad;
    }
    // The length limit is inclusive.
    EXPECT_TRUE(engine::IsValidBundleName(std::string(engine::MaxBundleNameBytes, 'a')));
    EXPECT_FALSE(engine::IsValidBundleName(std::string(engine::MaxBundleNameBytes + 1, 'a')));
}

}  // namespace
