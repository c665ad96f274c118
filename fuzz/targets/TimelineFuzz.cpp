// TimelineContent::FromJson: any text gives a timeline or raises ContentException.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/timeline/TimelineContent.h"
#include "engine/storage/ContentException.h"
#include "fuzz/FuzzSupport.h"

// Hands the whole input, copied into a string, to the timeline reader and catches ContentException
// alone, so an exception of any other type leaves the function and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    try {
        engine::TimelineContent::FromJson(std::string(input.All()), "Fuzz/Timeline.json");
    } catch (const engine::ContentException&) {
    }
    return 0;
}
