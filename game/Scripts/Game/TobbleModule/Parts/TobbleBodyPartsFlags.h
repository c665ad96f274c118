#pragma once

namespace Game::TobbleModule {

// One bit per physical part (1 shifted left by its TobbleBodyPartsEnum value), the three face bits
// and the region groups; muscles, markers, weapons and effects select parts with it.
enum class TobbleBodyPartsFlags : int {
    None = 0,
    Body = 1,
    Head = 2,
    LeftShoulder = 4,
    LeftForearm = 8,
    RightShoulder = 16,
    RightForearm = 32,
    LeftThigh = 64,
    LeftShin = 128,
    LeftFoot = 256,
    RightThigh = 512,
    RightShin = 1024,
    RightFoot = 2048,
    Chin = 4096,
    LeftEye = 8192,
    RightEye = 16384,
    Arms = 60,
    Thighs = 576,
    Shins = 1152,
    Feet = 2304,
    Legs = 4032,
    Limbs = 4092,
    Whole = 4095,
    Face = 28674,
};

constexpr TobbleBodyPartsFlags operator|(TobbleBodyPartsFlags a, TobbleBodyPartsFlags b) {
    return static_cast<TobbleBodyPartsFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr TobbleBodyPartsFlags operator&(TobbleBodyPartsFlags a, TobbleBodyPartsFlags b) {
    return static_cast<TobbleBodyPartsFlags>(static_cast<int>(a) & static_cast<int>(b));
}
// True when the two sets share a bit.
constexpr bool Intersects(TobbleBodyPartsFlags a, TobbleBodyPartsFlags b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

}  // namespace Game::TobbleModule
