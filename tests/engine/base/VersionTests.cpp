/*
 * Checks that version text survives a parse and print round trip, that versions order part by part
 * as numbers, and that each kind of malformed text raises its own exception type.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Version.h"

namespace engine {
namespace {

TEST(VersionTest, ParsesTwoToFourPartsAndPrintsThemBack) {
    for (const char* text : {"1.2", "1.2.3", "10.0.3.4", "0.0"}) {
        EXPECT_EQ(Version::Parse(text).ToString(), text);
    }
    // A part left out is stored as -1, which is why 1.2 sorts before 1.2.0.
    EXPECT_EQ(Version::Parse("1.2.3"), (Version{1, 2, 3, -1}));
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    EXPECT_LT(Version::Parse("1.9"), Version::Parse("1.10"));
}

TEST(VersionTest, MalformedTextRaisesTheParsersErrors) {
    EXPECT_THROW(Version::Parse("1"), ArgumentException);
    EXPECT_THROW(Version::Parse("1.2.3.4.5"), ArgumentException);
    EXPECT_THROW(Version::Parse("1..2"), FormatException);
    EXPECT_THROW(Version::Parse("1.x"), FormatException);
    EXPECT_THROW(Version::Parse("1.-2"), ArgumentOutOfRangeException);
    // The digits are well formed, but the number does not fit in 32 bits.
    EXPECT_THROW(Version::Parse("1.99999999999"), OverflowException);
}

}  // namespace
}  // namespace engine
