// AnimatorController::FromJson: any text gives a animator controller or raises ContentException.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/animator/AnimatorController.h"
#include "engine/storage/ContentException.h"
#include "fuzz/FuzzSupport.h"

// Reads the whole input, without a selector byte, and drops the result. Only ContentException is
// caught, so any other exception escapes and ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    try {
        engine::AnimatorController::FromJson(std::string(input.All()), "Fuzz/Animator.json");
    } catch (const engine::ContentException&) {
    }
    return 0;
}
