#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IFatalityAnimation.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::Weapons::TobbleManipulation::TobbleFatality {

// The shattered skeleton: the weapon is cleared and switching blocked, the character disappears, one
// copy of every named effect template of the weapon flies from the Body's place (a random push inside
// the unit circle x 20, a spin of -150 or +150), and the end action runs 5 s later. The copies carry
// the weapon's id and trash-bin marker, so they go with its other objects (the stated copies stayed).
class TobbleShatterSkeletonFatalityAnimation final : public TobbleModule::IFatalityAnimation {
public:
    static constexpr float FatalityDuration = 5.0f;
    static constexpr float PartsImpulseForce = 20.0f;
    static constexpr float TorqueImpulseForce = 150.0f;

    explicit TobbleShatterSkeletonFatalityAnimation(TobbleModule::Tobble* character = nullptr)
        : tobble(character) {}
    ~TobbleShatterSkeletonFatalityAnimation() override;

    void Initialize(const std::shared_ptr<WeaponDamageConfig>& damageConfig,
                    const std::shared_ptr<WeaponEffectsConfig>& effectsConfig,
                    std::function<void()> endAction) override;
    void StartFatality() override;
    void Drop() override;

    const std::vector<engine::Ref<engine::GameObject>>& Pieces() const { return pieces; }

private:
    TobbleModule::Tobble* tobble = nullptr;
    std::shared_ptr<WeaponDamageConfig> weaponDamageConfig;
    std::shared_ptr<WeaponEffectsConfig> effectsConfig;
    std::function<void()> endFatalityAction;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> timer;
    std::vector<engine::Ref<engine::GameObject>> pieces;
};

// Gives the damage controller the two animations (the other types have none).
struct FatalityAnimations {
    static void Install();
};

}  // namespace Game::Weapons::TobbleManipulation::TobbleFatality
