#pragma once

namespace Game::Weapons::Controls::Physics {

// How a rigid-body push is aimed (there is no value 3).
enum class ImpulseDirectionType {
    ToDirectionTransform = 0,
    DirectionTransformRight = 1,
    FromContact = 2,
    Random = 4,
    DirectionTransformUp = 5,
    Custom = 6,
    ToTargetTransfrom = 7,
};

}  // namespace Game::Weapons::Controls::Physics
