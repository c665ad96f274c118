#pragma once

#include <memory>

#include "engine/async/Tween.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Timelines/IWeaponAdditionalAnimation.h"

namespace Game::Weapons::Timelines {

// Pulls a trigger or lever: turns it to `targetAngle` degrees and moves it to `targetPosition` (local)
// together over 0.3 s, linearly; stopping puts it back where it started, unturned.
class WeaponTriggerClampAnimation final : public IWeaponAdditionalAnimation {
public:
    static constexpr float AnimationTime = 0.3f;

    bool isOnce = true;
    engine::Ref<engine::GameObject> triggerObject;
    float targetAngle = 0.0f;
    engine::Vector2 targetPosition;

    WeaponTriggerClampAnimation() = default;
    WeaponTriggerClampAnimation(const WeaponTriggerClampAnimation& other)
        : isOnce(other.isOnce),
          triggerObject(other.triggerObject),
          targetAngle(other.targetAngle),
          targetPosition(other.targetPosition) {}
    WeaponTriggerClampAnimation& operator=(const WeaponTriggerClampAnimation&) = delete;
    ~WeaponTriggerClampAnimation() override;

    bool IsOnce() const override { return isOnce; }
    void StartAnimation() override;
    void StopAnimation() override;
    std::unique_ptr<IWeaponAdditionalAnimation> Clone() const override {
        return std::make_unique<WeaponTriggerClampAnimation>(*this);
    }
    void ListRefs(engine::RefVisitor& refs) override;

    bool IsAnimating() const;

private:
    void Cancel();

    engine::Vector2 startPosition;
    engine::TweenPtr rotation;
    engine::TweenPtr move;
};

}  // namespace Game::Weapons::Timelines
