// Base64: decoding ends in bytes or FormatException; encoding any bytes decodes back to them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Exceptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::vector<std::uint8_t> raw(data, data + size);
    // Stands outside the try block, so a FormatException raised for the encoder's own output is a
    // failure, not an accepted refusal.
    FUZZ_CHECK(engine::Base64::Decode(engine::Base64::Encode(raw)) == raw,
               "encoded bytes do not decode back");
    try {
        const std::vector<std::uint8_t> decoded = engine::Base64::Decode(input.All());
        const std::string again = engine::Base64::Encode(decoded);
        // Compares decoded bytes, not the new text with the input, so a text that decodes but is
        // spelled differently from what Encode writes still passes.
        FUZZ_CHECK(engine::Base64::Decode(again) == decoded, "re-encoded text does not decode back");
        FUZZ_CHECK(engine::Base64::DecodeToString(input.All()) == std::string(decoded.begin(), decoded.end()),
                   "Decode and DecodeToString differ");
    } catch (const engine::FormatException&) {
    }
    return 0;
}
