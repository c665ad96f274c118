// NumberText: parsing ends in a value, FormatException or OverflowException, and the Try forms
// agree with it; formatting any value with any format ends in text or FormatException; the general
// double text and the "R" float text read back to the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/NumberText.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::NumberText;

// T has to be named by the caller, as it appears only in the result. Either exception leaves the
// parsed optional empty, and TryParse must then be empty too. The returned value lets a caller go
// on using what was parsed.
template <class T, class Parse, class TryParse>
std::optional<T> ParseBoth(Parse parse, TryParse tryParse) {
    std::optional<T> parsed;
    try {
        parsed = parse();
    } catch (const engine::FormatException&) {
    } catch (const engine::OverflowException&) {
    }
    const std::optional<T> tried = tryParse();
    FUZZ_CHECK(parsed.has_value() == tried.has_value(), "Parse and TryParse disagree");
    // NaN is unequal even to itself, so comparing two NaN results would fail although both forms
    // agree.
    if (parsed && !std::isnan(static_cast<double>(*parsed))) {
        FUZZ_CHECK(*parsed == *tried, "Parse and TryParse give different values");
    }
    return parsed;
}

// Takes a callable so that one handler serves every formatting call; the text is dropped, and an
// exception other than FormatException passes through.
template <class F>
void Format(F format) {
    try {
        format();
    } catch (const engine::FormatException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const bool thousands = (input.Byte() & 1) != 0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = bits << 8 | input.Byte();
    }
    const std::string format(input.Piece());
    const std::string_view text = input.Rest();

    double value = 0;
    // Copying the bits rather than converting the number lets the input reach every double,
    // including NaN, the infinities and negative zero.
    std::memcpy(&value, &bits, sizeof value);
    float single = 0;
    // The float is made from the lower 32 bits of the same eight bytes, so it is not the double
    // rounded.
    const auto low = static_cast<std::uint32_t>(bits);
    std::memcpy(&single, &low, sizeof single);
    Format([&] { NumberText::FormatDouble(value, format); });
    Format([&] { NumberText::FormatFloat(single, format); });
    // A signed value of 1, 2, 4 or 8 bytes, as Format<T> passes it.
    const int width = 1 << (bits >> 62);
    // The top two bits pick the width: 0, 1, 2 and 3 give 1, 2, 4 and 8 bytes. That leaves 56, 48,
    // 32 or 0 unused bits, so the shifts below stay under 64, where they would be undefined.
    const int unused = 64 - 8 * width;
    // Shifting left drops the bits above the width, and the signed shift back copies the sign bit
    // down. With width 1, a low byte of 0xFF becomes -1 and 0x7F stays 127.
    const std::int64_t narrow = static_cast<std::int64_t>(bits << unused) >> unused;
    Format([&] { NumberText::FormatSigned(narrow, format, width); });
    Format([&] { NumberText::FormatUnsigned(bits, format); });
    // NaN could not pass an equality check, and infinities are left out as well; the same guard is
    // repeated for the float.
    if (std::isfinite(value)) {
        FUZZ_CHECK(NumberText::ParseDouble(NumberText::FormatDouble(value)) == value,
                   "general double text does not read back");
    }
    if (std::isfinite(single)) {
        FUZZ_CHECK(NumberText::ParseFloat(NumberText::FormatFloat(single, "R")) == single,
                   "R float text does not read back");
    }
    const auto signedValue = static_cast<std::int64_t>(bits);
    FUZZ_CHECK(NumberText::ParseInt64(NumberText::FormatSigned(signedValue)) == signedValue,
               "integer text does not read back");

    ParseBoth<std::int32_t>([&] { return NumberText::ParseInt32(text); },
                            [&] { return NumberText::TryParseInt32(text); });
    ParseBoth<std::int64_t>([&] { return NumberText::ParseInt64(text); },
                            [&] { return NumberText::TryParseInt64(text); });
    const auto parsed = ParseBoth<double>([&] { return NumberText::ParseDouble(text, thousands); },
                                          [&] { return NumberText::TryParseDouble(text, thousands); });
    ParseBoth<float>([&] { return NumberText::ParseFloat(text, thousands); },
                     [&] { return NumberText::TryParseFloat(text, thousands); });
    // A number read from text can differ from the one built from the raw bits, so it is tried with
    // the input's format too.
    if (parsed) {
        Format([&] { NumberText::FormatDouble(*parsed, format); });
    }
    return 0;
}
