// AudioFileInfo::Read: any bytes give a possible shape (channels, rate above zero, no negative
// length) or nothing with a reason.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/AudioFileInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const std::optional<engine::AudioFileInfo> info = engine::AudioFileInfo::Read({data, size}, problem);
    if (info) {
        FUZZ_CHECK(info->channels > 0, "no channels");
        FUZZ_CHECK(info->frequency > 0, "rate not above zero");
        FUZZ_CHECK(info->samples >= 0, "negative length");
    } else {
        FUZZ_CHECK(!problem.empty(), "a refusal without a reason");
    }
    return 0;
}
