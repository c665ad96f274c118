#pragma once

namespace Game::Weapons::Controls::Physics {

// How a set velocity is aimed.
enum class VelocityDirectionType {
    ToDirectionTransform = 0,
    DirectionTransformRight = 1,
    Random = 2,
    ToTobble = 3
};

}  // namespace Game::Weapons::Controls::Physics
