#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IFatalityAnimation.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::Weapons::TobbleManipulation::TobbleFatality {

// The head explosion: each part the damage config lists says its timeline as a forced speech, is torn
// off 1.15 s later (cut, its health killed, tearing-off marks) and disappears when its timeline
// ends; the end action runs once, after the last. A config that lists no part ends at once (the
// stated form never ended, and the knock-out waited for ever). The timers run on when the end has
// released the animation; dropping the animation stops them.
class TobbleHeadExplosionFatalityAnimation final : public TobbleModule::IFatalityAnimation {
public:
    static constexpr const char* TearingOffMarkId = "TearingOffMarkData";
    static constexpr float CutDelay = 1.15f;

    // The character it plays on; without one the current character of the damage path.
    explicit TobbleHeadExplosionFatalityAnimation(TobbleModule::Tobble* character = nullptr)
        : tobble(character) {}
    ~TobbleHeadExplosionFatalityAnimation() override;

    void Initialize(const std::shared_ptr<WeaponDamageConfig>& damageConfig,
                    const std::shared_ptr<WeaponEffectsConfig>& effectsConfig,
                    std::function<void()> endAction) override;
    void StartFatality() override;
    void Drop() override;

    // Parts whose timeline has not ended yet.
    int ExplodedPartsCount() const;

private:
    struct Pending {
        int parts = 0;
        std::function<void()> end;
    };

    static void Finish(const std::shared_ptr<Pending>& state);
    void DropTimers();

    TobbleModule::Tobble* tobble = nullptr;
    std::vector<std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer>> timers;
    std::shared_ptr<WeaponDamageConfig> damageConfig;
    std::shared_ptr<WeaponEffectsConfig> effectsConfig;
    std::function<void()> explodeAction;
    std::shared_ptr<Pending> pending;
};

}  // namespace Game::Weapons::TobbleManipulation::TobbleFatality
