// DateTime: ParseExact and ParseIso8601 end in a value or FormatException (TryParseExact agreeing);
// ToIso8601 and ToBinary read back to the same value and kind; any custom format formats.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Local values skip both read-back checks, but the formatting below still runs for them. Only the
// formatting is guarded here: an exception from ParseIso8601 or FromBinary leaves this function
// for the caller to deal with.
void CheckRoundTrips(const DateTime& value, const std::string& format) {
    if (value.Kind() != DateTimeKind::Local) {  // local values depend on the device's zone rules
        const DateTime iso = DateTime::ParseIso8601(value.ToIso8601());
        FUZZ_CHECK(iso == value && iso.Kind() == value.Kind(), "ISO 8601 text does not read back");
        const DateTime binary = DateTime::FromBinary(value.ToBinary());
        FUZZ_CHECK(binary == value && binary.Kind() == value.Kind(), "binary form does not read back");
    }
    // The format is raw input, so FormatException is an accepted end. The text itself is not
    // examined.
    try {
        value.ToString(format);
    } catch (const engine::FormatException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // The remainder keeps the cast value within 0 to 2; a byte of 7, for example, gives 1.
    const auto kind = static_cast<DateTimeKind>(input.Byte() % 3);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        // The first byte read ends up highest, so the bytes 01 02 03 04 05 06 07 08 give
        // 0x0102030405060708.
        bits = bits << 8 | input.Byte();
    }
    const std::string format(input.Piece());
    const std::string_view text = input.Rest();

    try {
        // Not every 64-bit pattern has to be a date, so an ArgumentException just moves on to the
        // text checks.
        CheckRoundTrips(DateTime::FromBinary(static_cast<std::int64_t>(bits)), format);
    } catch (const engine::ArgumentException&) {
    }
    // Stays empty when ParseExact raises, which lets the check below compare the two outcomes by
    // has_value alone.
    std::optional<DateTime> exact;
    try {
        exact = DateTime::ParseExact(text, format, kind);
    } catch (const engine::FormatException&) {
    }
    const std::optional<DateTime> tried = DateTime::TryParseExact(text, format, kind);
    FUZZ_CHECK(exact.has_value() == tried.has_value(), "ParseExact and TryParseExact disagree");
    if (exact) {
        FUZZ_CHECK(*exact == *tried && exact->Kind() == kind, "ParseExact and TryParseExact differ");
        CheckRoundTrips(*exact, format);
    }
    try {
        CheckRoundTrips(DateTime::ParseIso8601(text), format);
    } catch (const engine::FormatException&) {
    }
    return 0;
}
