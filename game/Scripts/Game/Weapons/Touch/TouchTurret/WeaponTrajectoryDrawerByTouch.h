#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryBase.h"

namespace Game::Weapons::Touch::TouchTurret {

// The row the finger draws: each touch point at least `step` from the dot laid last gets the next
// pool dot, up to `dotsCount` dots. `ResetTrajectory` hides every dot and empties the path (the dot
// laid last is kept, so the next path starts at least `step` from it). The fade-out hides the drawn
// dots one by one, `fadeOutDeltaTime` apart in game time, over the path as it was when the fade
// began (a reset during it does not disturb it); destroying the drawer stops it.
class WeaponTrajectoryDrawerByTouch final
    : public engine::ComponentT<WeaponTrajectoryDrawerByTouch, WeaponTrajectoryBase> {
public:
    static constexpr int MinCountOfDotsForAdditional = 3;

    float step = 2.0f;
    float fadeOutDeltaTime = 0.1f;

    WeaponTrajectoryDrawerByTouch() = default;
    WeaponTrajectoryDrawerByTouch(const WeaponTrajectoryDrawerByTouch& other);

    void OnDestroy() override;

    void DrawTrajectory(const engine::Vector2& position);
    void ResetTrajectory();
    engine::SpriteRenderer* ActivateDot(int index, const engine::Vector2& position);
    void FadeOutTrajectoryDots();

    const std::vector<engine::Vector3>& TrajectoryDots() const { return trajectoryDots; }
    const std::vector<engine::Ref<engine::Transform>>& TrajectoryTransformsDots() const {
        return trajectoryTransformsDots;
    }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    void FadeNext(std::vector<engine::Ref<engine::Transform>> rest, std::size_t next);

    std::vector<engine::Vector3> trajectoryDots;
    std::vector<engine::Ref<engine::Transform>> trajectoryTransformsDots;
    engine::Ref<engine::SpriteRenderer> lastDrawedDot;
    int currentDotIndex = 0;
};

}  // namespace Game::Weapons::Touch::TouchTurret
