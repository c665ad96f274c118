#include "engine/base/Format.h"

#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

TEST(Format, FillsIndexedItems) {
    const std::string name = "bank";
    const std::uint8_t r = 255, g = 0, b = 128, a = 255;
    EXPECT_EQ(Format("{0}", 5), "5");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 1, 3, 4), "01:03:04");
    EXPECT_EQ(Format("#{0:X2}{1:X2}{2:X2}{3:X2}", r, g, b, a), "#FF0080FF");
    EXPECT_EQ(Format("Asset Bundle [{0}] unpacked. Elapsed: {1:N3} s", name, 1.23456),
              "Asset Bundle [bank] unpacked. Elapsed: 1.235 s");
    EXPECT_EQ(Format("{1} {0} {1}", "a", "b"), "b a b");
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", true, 'x', 0.1f, 0.1), "True|x|0.1|0.1");
    EXPECT_EQ(Format("{{0}} {{{0}}}", 7), "{0} {7}");
    // A positive width pads on the left, a negative one on the right, and text longer than the
    // width isn't cut.
    EXPECT_EQ(Format("[{0,5}][{0,-5}][{1,2}]", "ab", "long"), "[   ab][ab   ][long]");
    EXPECT_EQ(Format("{0 , 4:D2}", 3), "  03");
    EXPECT_EQ(Format("{0:F1}", 1.25), "1.3");
    const char* none = nullptr;
    EXPECT_EQ(Format("[{0}]", none), "[]");
}

TEST(Format, PassesTheFormatToTypesThatFormatThemselves) {
    const DateTime date(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc);
    // Only the first colon of an item ends its index; the rest, HH:mm with its own colon, is the
    // format.
    EXPECT_EQ(Format("{0:yyyy-MM-dd} at {0:HH:mm}", date), "2024-03-05 at 07:08");
    EXPECT_EQ(Format("{0}", date), "03/05/2024 07:08:09");
    EXPECT_EQ(Format("{0}", TimeSpan(1, 2, 3)), "01:02:03");
}

TEST(Format, MalformedItemsAreFormatErrors) {
    // Just one argument is passed, so {1} fails for its index; the others fail on their syntax.
    for (const char* bad : {"{1}", "{0", "}", "a } b", "{x}", "{}", "{0,}", "{0,-}", "{0:D2"}) {
        EXPECT_THROW(Format(bad, 1), FormatException) << bad;
    }
    EXPECT_THROW(Format("{0:Q}", 1), FormatException);
}

}  // namespace
}  // namespace engine
