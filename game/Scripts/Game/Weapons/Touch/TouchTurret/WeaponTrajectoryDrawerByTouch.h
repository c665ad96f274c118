#pragma once

#include <vector>

#include "engine/base/Event.h"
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
// `MinCountOfDotsForAdditional` is the fewest drawn dots its callers launch with. A caller may extend
// the path to the arena's edge (CreateAdditionalDots): one dot each `spawnAddDotsDeltaTime` (game
// time), put in front of the path; the pool grows by one when the extension runs past it. When the
// next one would lie outside the arena `AddDotsWasSpawned` is set and `addDotsWasSpawnedAction`
// raised. A reset or the drawer's destruction stops a running extension.
class WeaponTrajectoryDrawerByTouch final
    : public engine::ComponentT<WeaponTrajectoryDrawerByTouch, WeaponTrajectoryBase> {
public:
    static constexpr int MinCountOfDotsForAdditional = 3;

    float step = 2.0f;
    float fadeOutDeltaTime = 0.1f;
    float spawnAddDotsDeltaTime = 0.2f;
    engine::Event<> addDotsWasSpawnedAction;

    WeaponTrajectoryDrawerByTouch() = default;
    WeaponTrajectoryDrawerByTouch(const WeaponTrajectoryDrawerByTouch& other);

    void OnDestroy() override;

    void DrawTrajectory(const engine::Vector2& position);
    void ResetTrajectory();
    engine::SpriteRenderer* ActivateDot(int index, const engine::Vector2& position);
    void FadeOutTrajectoryDots();
    // Lays the additional dots from `addDotPosition` on, `addDotsDirection` apart, one each
    // spawnAddDotsDeltaTime in front of the path, from the pool's dot at the next extension index
    // on, until the next would leave the arena; then AddDotsWasSpawned and the action. The drawer
    // never starts it: a caller that wants the extension sets both (SetAdditionalDots) and runs it.
    // A step of zero ends it at once (it would never leave the arena).
    void CreateAdditionalDots();
    void SetAdditionalDots(const engine::Vector2& position, const engine::Vector2& direction) {
        addDotPosition = position;
        addDotsDirection = direction;
    }
    bool AddDotsWasSpawned() const { return addDotsWasSpawned; }

    const std::vector<engine::Vector3>& TrajectoryDots() const { return trajectoryDots; }
    const std::vector<engine::Ref<engine::Transform>>& TrajectoryTransformsDots() const {
        return trajectoryTransformsDots;
    }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    void FadeNext(std::vector<engine::Ref<engine::Transform>> rest, std::size_t next);
    void AddNextDot();
    void StopAdditionalDots();

    std::vector<engine::Vector3> trajectoryDots;
    std::vector<engine::Ref<engine::Transform>> trajectoryTransformsDots;
    engine::Ref<engine::SpriteRenderer> lastDrawedDot;
    int currentDotIndex = 0;
    int currentAddDotIndex = 0;
    engine::Vector2 addDotsDirection = engine::Vector2(0.0f, 0.0f);
    engine::Vector2 addDotPosition = engine::Vector2(0.0f, 0.0f);
    bool addDotsStartedToDraw = false;
    bool addDotsWasSpawned = false;
};

}  // namespace Game::Weapons::Touch::TouchTurret
