// Guid: Parse ends in a value or FormatException, TryParse agreeing; every format reads back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Guid.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Parse is not told which format produced the text, so it has to recognise each form by itself.
// The empty format is held to the same rule as the named ones.
void CheckFormats(const engine::Guid& guid) {
    for (const char* format : {"D", "N", "B", "P", ""}) {
        FUZZ_CHECK(engine::Guid::Parse(guid.ToString(format)) == guid, "formatted guid does not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    std::array<std::uint8_t, 16> bytes{};
    for (auto& b : bytes) {
        b = input.Byte();
    }
    const engine::Guid fromBytes(bytes);
    CheckFormats(fromBytes);
    const std::string format(input.Piece());
    // Here the format is arbitrary, so the text is dropped and FormatException is accepted, unlike
    // in CheckFormats, where an exception is not caught.
    try {
        fromBytes.ToString(format);
    } catch (const engine::FormatException&) {
    }
    const std::string_view text = input.Rest();
    std::optional<engine::Guid> parsed;
    try {
        parsed = engine::Guid::Parse(text);
    } catch (const engine::FormatException&) {
    }
    const std::optional<engine::Guid> tried = engine::Guid::TryParse(text);
    // One comparison of optionals covers both questions: two empty ones are equal, an empty one
    // never equals a filled one, and two filled ones compare their guids.
    FUZZ_CHECK(parsed == tried, "Parse and TryParse disagree");
    if (parsed) {
        CheckFormats(*parsed);
    }
    return 0;
}
