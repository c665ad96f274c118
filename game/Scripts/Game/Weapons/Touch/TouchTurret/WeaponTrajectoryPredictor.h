#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/TrajectoryType.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryBase.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"

namespace Game::Weapons::Touch::TouchTurret {

// The predicted flight of an item launched along the object's right axis at `speed` (times the
// converter's value when one is set), one explicit Euler step per dot: dot 0 at the object, then the
// velocity takes the row's own gravity (Parabolic only) before the position moves by it. Drawn on
// the Updater's per-frame pass while enabled; every dot is shown when it starts.
class WeaponTrajectoryPredictor final
    : public engine::ComponentT<WeaponTrajectoryPredictor, WeaponTrajectoryBase>,
      public Common::UpdaterSystem::IUpdatable {
public:
    TrajectoryType trajectoryType = TrajectoryType::Linear;
    engine::Ref<WeaponTouchLengthConverter> touchLengthConverterComponent;
    float speed = 20.0f;
    float time = 2.0f;
    float gravityConst = 30.0f;

    WeaponTrajectoryPredictor() = default;
    WeaponTrajectoryPredictor(const WeaponTrajectoryPredictor& other);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CustomUpdate(float deltaTime) override;

    void DrawTrajectory(bool withGravity);
    // 0 without dots.
    float DeltaTime() const { return dotsCount > 0 ? time / static_cast<float>(dotsCount) : 0.0f; }
    // The velocity change of one step.
    engine::Vector2 Gravity() const { return {0.0f, -gravityConst * DeltaTime()}; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    bool registered = false;
};

}  // namespace Game::Weapons::Touch::TouchTurret
