#pragma once

namespace Game::TobbleModule {

// The twelve physical parts of the character in their fixed tree (rooted at Body), then the face and
// hand values, for which the skeleton holds no part.
enum class TobbleBodyPartsEnum {
    Body = 0,
    Head = 1,
    LeftShoulder = 2,
    LeftForearm = 3,
    RightShoulder = 4,
    RightForearm = 5,
    LeftThigh = 6,
    LeftShin = 7,
    LeftFoot = 8,
    RightThigh = 9,
    RightShin = 10,
    RightFoot = 11,
    LeftEye = 12,
    LeftEyeReflection = 13,
    LeftEyePupil = 14,
    RightEye = 15,
    RightEyeReflection = 16,
    RightEyePupil = 17,
    Chin = 18,
    Nose = 19,
    Mouth = 20,
    LeftHand = 21,
    RightHand = 22,
};

}  // namespace Game::TobbleModule
