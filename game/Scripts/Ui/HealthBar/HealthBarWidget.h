#pragma once

#include <memory>
#include <string>

#include "engine/async/Sequence.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/HealthBarConfig.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Ui/HealthBar/HealthBar.h"

namespace Ui::HealthBar {

// The health bar of the HUD: follows the character's lost health (1 - health / MaxHealth) and the KO
// grade, slides away on a knock-out and back on the next spawn.
class HealthBarWidget final : public engine::ComponentT<HealthBarWidget> {
public:
    using Config = Game::BusinessLogic::Descriptions::HealthBarConfig;
    using CharacterService = Game::GameServices::CharacterServices::ICharacterService;

    HealthBarWidget() = default;
    // A copy starts unsubscribed, without a config or a running slide.
    HealthBarWidget(const HealthBarWidget& other)
        : engine::ComponentT<HealthBarWidget>(other),
          containerRectTransform(other.containerRectTransform),
          healthBar(other.healthBar) {}
    ~HealthBarWidget() override;

    engine::Ref<engine::RectTransform> containerRectTransform;
    engine::Ref<HealthBar> healthBar;

    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

    // Reads the current character's damage controller; nothing without a character or with a
    // MaxHealth of 0 or less.
    void UpdateProgress();
    void Show();
    void Hide();

    const std::shared_ptr<const Config>& HealthBarConfig() const { return healthBarConfig; }
    bool IsShown() const { return shown; }

private:
    void OnTobbleDamaged(const std::string& weaponId, Game::DamageReceiver::IDamageSource* source);
    void OnTobbleKilled(
        const std::string& weaponId,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&);
    void OnCharacterSpawned(
        Game::TobbleModule::Tobble* tobble,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>&);
    void Unsubscribe();
    void KillSlide();

    std::shared_ptr<const Config> healthBarConfig;
    std::shared_ptr<CharacterService> characterService;
    std::shared_ptr<engine::Sequence> showHideSequence;
    // The container's anchored position at start (the local position follows the parent's size,
    // which the canvas sets after the first layout).
    engine::Vector3 initPosition;
    engine::Vector3 initScale{1.0f, 1.0f, 1.0f};
    bool shown = true;
};

}  // namespace Ui::HealthBar
