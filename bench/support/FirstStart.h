#pragma once

namespace bench {

// The first start of the shipped game as a player goes through it, as an input script for
// `tobble --headless --input-script` (app/tobble/InputScript.h): "Next" three times on the
// introduction, then its close button, a few seconds apart so that each state has finished its
// fade. 900 frames are enough for it. After it a launch is a later one. scripts/soak-game starts
// with the same taps.
constexpr const char* FirstStartScript =
    "130 down 0 0.5 0.12\n133 up 0\n250 down 0 0.5 0.12\n253 up 0\n370 down 0 0.5 0.12\n373 up 0\n"
    "490 down 0 0.9 0.475\n493 up 0\n";
constexpr int FirstStartFrames = 900;

}  // namespace bench
