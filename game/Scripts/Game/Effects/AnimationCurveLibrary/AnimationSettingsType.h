#pragma once

namespace Game::Effects::AnimationCurveLibrary {

// The curve sets of the animation-curve library.
enum class AnimationSettingsType : int {
    AnimationSpin = 0,
    KoAnimation = 1,
    TrashBinFlyAnimation = 2,
    TrashBinFlyInvertedAnimation = 3,
};

}  // namespace Game::Effects::AnimationCurveLibrary
