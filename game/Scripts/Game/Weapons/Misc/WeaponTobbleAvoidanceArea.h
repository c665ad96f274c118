#pragma once

#include <memory>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Misc {

// The character's avoidance reaction as the area reads it from the character's animations config.
struct AvoidanceReaction {
    std::shared_ptr<engine::TimelineAsset> rightSideTimeline;
    std::shared_ptr<engine::TimelineAsset> leftSideTimeline;
    std::shared_ptr<engine::TimelineAsset> faceReactionTimeline;
};

// Makes an idle, standing character closer than minAvoidanceDistance jump away from the weapon
// object: to the side it stands on, or the other way when the wall on that side is nearer than
// minWallDistance; one reaction at a time (a cooldown of the timeline's duration, unscaled, that
// ends with the component). Without an avoidance reaction in the config nothing avoids.
class WeaponTobbleAvoidanceArea final : public engine::ComponentT<WeaponTobbleAvoidanceArea> {
public:
    WeaponTobbleAvoidanceArea() = default;
    // Settings are copied; the reaction and the cooldown are not.
    WeaponTobbleAvoidanceArea(const WeaponTobbleAvoidanceArea& other)
        : ComponentT(other),
          minAvoidanceDistance(other.minAvoidanceDistance),
          minWallDistance(other.minWallDistance) {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The first avoidance reaction of the current character's animations config, if any.
    static std::unique_ptr<AvoidanceReaction> FindAvoidanceReaction();
    // The side to flee to (above 0: right) for an offset a = body x - area x and the room to the
    // wall on the body's side of the area.
    static float SideValue(float offset, float roomToWall, float minWallDistance) {
        return roomToWall < minWallDistance ? -offset : offset;
    }

    float minAvoidanceDistance = 10.0f;
    float minWallDistance = 5.0f;
    std::unique_ptr<AvoidanceReaction> weaponReactionAnimation;
    bool isCooldown = false;
};

}  // namespace Game::Weapons::Misc
