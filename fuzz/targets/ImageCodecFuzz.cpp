// ImageCodec::Decode: any bytes decode to a whole image or fail; a decoded image encodes to PNG
// and decodes back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DecodedImage image;
    if (!engine::ImageCodec::Decode({data, size}, image)) {
        return 0;
    }
    FUZZ_CHECK(image.width > 0 && image.height > 0, "an image without size");
    FUZZ_CHECK(
        image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
        "pixels do not fill the image");
    if (image.pixels.size() > 1 << 20) {
        return 0;
    }
    const std::vector<std::uint8_t> png =
        engine::ImageCodec::EncodePng(image.pixels, image.width, image.height);
    FUZZ_CHECK(!png.empty(), "a decoded image does not encode");
    engine::DecodedImage again;
    FUZZ_CHECK(engine::ImageCodec::Decode(png, again), "an encoded image does not decode");
    FUZZ_CHECK(again.width == image.width && again.height == image.height && again.pixels == image.pixels,
               "an image changed through PNG");
    return 0;
}
