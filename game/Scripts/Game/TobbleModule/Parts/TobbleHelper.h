#pragma once

#include "game/Scripts/Game/DamageReceiver/DamageTypeFlags.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule {

class Tobble;
namespace Parts {
class TobbleSkeletonPart;
}

// Part and damage types as flags, and the side of left/right animation variants.
class TobbleHelper {
public:
    static constexpr float RangeDirection = 10.0f;

    // Throws ArgumentOutOfRangeException("type") for the face values without a flag and beyond Chin.
    static TobbleBodyPartsFlags GetPartFlagByType(TobbleBodyPartsEnum type);
    // None when the part's skeleton has no character.
    static TobbleBodyPartsFlags GetPartFlag(const Parts::TobbleSkeletonPart& part);
    // Throws ArgumentOutOfRangeException("damageTypes") for None and beyond.
    static DamageTypeFlags GetDamageTypeFlagByDamageTypeEnum(DamageTypes damageTypes);
    // 1 near the left wall, -1 near the right one (facing away from it); elsewhere the last wall side
    // seen, or a random side while none was seen.
    static int GetAnimationDirection(const Tobble& tobble);

    static int CachedDirection() { return cachedDirection; }
    static void ResetForTests() { cachedDirection = 0; }

private:
    static inline int cachedDirection = 0;
};

}  // namespace Game::TobbleModule
