/*
 * Turns a body part value into text by using it as an index into a fixed table. The damage marks
 * build and look up object names with this text, so changing an entry also changes which template
 * children they find.
 */
#pragma once

#include <string>

#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule {

// The value's name as messages write it ("LeftThigh"), or its number outside the enumeration.
inline std::string PartName(TobbleBodyPartsEnum type) {
    // The order must follow the enumeration without gaps, because position is the only link
    // between them: value 6 reads LeftThigh. A value inserted in the enumeration needs its name at
    // the same position here.
    static const char* const names[] = {"Body",
                                        "Head",
                                        "LeftShoulder",
                                        "LeftForearm",
                                        "RightShoulder",
                                        "RightForearm",
                                        "LeftThigh",
                                        "LeftShin",
                                        "LeftFoot",
                                        "RightThigh",
                                        "RightShin",
                                        "RightFoot",
                                        "LeftEye",
                                        "LeftEyeReflection",
                                        "LeftEyePupil",
                                        "RightEye",
                                        "RightEyeReflection",
                                        "RightEyePupil",
                                        "Chin",
                                        "Nose",
                                        "Mouth",
                                        "LeftHand",
                                        "RightHand"};
    const int value = static_cast<int>(type);
    // The bound comes from the array itself: 22 is the last named value, and 23 is returned as its
    // digits.
    if (value >= 0 && value < static_cast<int>(sizeof(names) / sizeof(names[0]))) {
        return names[value];
    }
    return std::to_string(value);
}

}  // namespace Game::TobbleModule
