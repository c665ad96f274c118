/*
 * Turns part and damage types into single-bit flags and picks the sign used for left/right
 * animation variants. The flag conversions keep no state and throw for a value that has no flag.
 * The direction keeps one static side shared by every character, so a wall seen by one decides
 * what another gets in the open. The entry at the end hands the reset of that side to the game
 * state.
 */
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

TobbleBodyPartsFlags TobbleHelper::GetPartFlagByType(TobbleBodyPartsEnum type) {
    const int value = static_cast<int>(type);
    // The enum number is the bit number here: 3 gives 1 << 3, which is 8.
    if (value >= 0 && value <= 11) {
        return static_cast<TobbleBodyPartsFlags>(1 << value);
    }
    switch (type) {
        case TobbleBodyPartsEnum::LeftEye:
            return TobbleBodyPartsFlags::LeftEye;
        case TobbleBodyPartsEnum::RightEye:
            return TobbleBodyPartsFlags::RightEye;
        case TobbleBodyPartsEnum::Chin:
            return TobbleBodyPartsFlags::Chin;
        default:
            throw engine::ArgumentOutOfRangeException(
                "type", "Specified argument was out of the range of valid values. Actual value was " +
                            std::to_string(value) + ".");
    }
}

TobbleBodyPartsFlags TobbleHelper::GetPartFlag(const Parts::TobbleSkeletonPart& part) {
    // Answered before the type is looked at, so a part without a character never throws here.
    if (part.Skeleton() == nullptr || part.Skeleton()->GetTobble() == nullptr) {
        return TobbleBodyPartsFlags::None;
    }
    return GetPartFlagByType(part.PartType());
}

DamageTypeFlags TobbleHelper::GetDamageTypeFlagByDamageTypeEnum(DamageTypes damageTypes) {
    const int value = static_cast<int>(damageTypes);
    if (damageTypes == DamageTypes::Default) {
        return DamageTypeFlags::Default;
    }
    // 1 gives 2 and 12 gives 4096. Default was matched by name above.
    if (value >= 1 && value <= 12) {
        return static_cast<DamageTypeFlags>(1 << value);
    }
    throw engine::ArgumentOutOfRangeException(
        "damageTypes", "Specified argument was out of the range of valid values. Actual value was " +
                           std::to_string(value) + ".");
}

int TobbleHelper::GetAnimationDirection(const Tobble& tobble) {
    const Parts::TobbleSkeletonPart* body = tobble.Skeleton()->GetPart(TobbleBodyPartsEnum::Body);
    // Without a Body or scene bounds this counts as no wall, and the remembered side is used.
    const int wall = body == nullptr || Environment::SceneBounds::Instance() == nullptr
                         ? 0
                         : Environment::SceneBounds::ToWallDir(body->Position(), RangeDirection);
    if (wall != 0) {
        // The stored and returned signs differ: a wall value of -1 returns 1 now, and -1 on later
        // calls in the open.
        cachedDirection = wall;
        return -wall;
    }
    if (cachedDirection == 0) {
        // Either side at random (the draw of -1 or 0 would never pick the right side).
        cachedDirection = engine::Random::Range(0, 2) == 0 ? -1 : 1;
    }
    // A random draw is stored too, so the side stays the same until a wall or a reset changes it.
    return cachedDirection;
}

}  // namespace Game::TobbleModule

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Game::TobbleModule::TobbleHelper::ResetForTests);

}  // namespace
