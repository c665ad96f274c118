/*
 * Puts one randomly chosen decal on the scene's floor under the creator's position at launch. A
 * launch without a creator, a usable variant or a floor close enough leaves none.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/GroundDecalLauncher.h"

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::Weapons::Typical::Launchers {

GroundDecalLauncher::GroundDecalLauncher(const GroundDecalLauncher& other)
    : LauncherBase(other),
      decalTemplateVariants(other.decalTemplateVariants),
      decalCreatorTransform(other.decalCreatorTransform),
      decalYPositionOffset(other.decalYPositionOffset),
      randomizeYOffset(other.randomizeYOffset),
      maxDistanceToFloor(other.maxDistanceToFloor) {}

void GroundDecalLauncher::Launch(bool /*isRevert*/) {
    // Cleared first, so LastDecal answers null after a launch that returns early, not the decal of
    // an earlier one.
    lastDecal = nullptr;
    engine::Transform* creator = decalCreatorTransform.Get();
    if (creator == nullptr || decalTemplateVariants.empty()) {
        return;
    }
    const float floorY = Environment::SceneBounds::FloorY();
    const engine::Vector3 at = creator->Position();
    // With the floor at -3 and a limit of 2, a creator at -0.5 is 2.5 above it and leaves nothing,
    // while one at -1 is exactly at the limit and passes. A creator below the floor passes as
    // well.
    if (maxDistanceToFloor != 0.0f && at.y - floorY > maxDistanceToFloor) {
        return;
    }
    const float offset =
        randomizeYOffset ? engine::Random::Range(0.0f, decalYPositionOffset) : decalYPositionOffset;
    const auto& variant = decalTemplateVariants[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(decalTemplateVariants.size())))];
    const std::shared_ptr<engine::GameObject> original = variant.Get();
    if (original == nullptr) {
        return;
    }
    lastDecal = engine::Object::Instantiate(original.get(), engine::Vector3(at.x, floorY + offset, 0.0f),
                                            engine::Quaternion::Identity());
}

// The decal variants are asset references, not scene references, so they are not listed.
void GroundDecalLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(decalCreatorTransform);
}

}  // namespace Game::Weapons::Typical::Launchers
