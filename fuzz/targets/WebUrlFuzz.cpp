// WebUrl: any URL maps, classifies and decodes without fault; percent-encoding any bytes decodes
// back to them, and text without '%' decodes to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/WebUrl.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view url = input.All();
    const std::string mapped = engine::WebUrl::MapStreamingAssetUrl(url);
    if (engine::WebUrl::IsFileUrl(mapped)) {
        engine::WebUrl::FilePath(mapped);
    }
    const std::string decoded = engine::WebUrl::PercentDecode(url);
    if (url.find('%') == std::string_view::npos) {
        FUZZ_CHECK(decoded == url, "text without escapes changed");
    }
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += hex[byte >> 4];
        encoded += hex[byte & 15];
    }
    FUZZ_CHECK(engine::WebUrl::PercentDecode(encoded) == url, "escaped bytes do not decode back");
    return 0;
}
