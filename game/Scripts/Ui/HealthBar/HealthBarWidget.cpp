/*
 * Turns character events into bar changes: damage recomputes the progress, a kill slides the
 * container away and a spawn slides it back. Start records the container's resting position and
 * scale, from which both slides take their targets, then fills the bar and subscribes. Show and
 * Hide share one sequence handle and kill the former slide before building the next. OnDestroy and
 * the destructor do the same cleanup, and whichever comes second finds nothing left to release.
 */
#include "game/Scripts/Ui/HealthBar/HealthBarWidget.h"

#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Ui::HealthBar {

using Game::GameServices::GameServicesHub;

HealthBarWidget::~HealthBarWidget() {
    Unsubscribe();
    KillSlide();
}

void HealthBarWidget::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(containerRectTransform, healthBar);
}

void HealthBarWidget::Start() {
    if (engine::RectTransform* container = containerRectTransform.Get()) {
        // The resting pose has to be read before any slide moves the container, since Show returns
        // to exactly these values.
        initPosition = container->AnchoredPosition3D();
        initScale = container->GetTransform().LocalScale();
    }
    const auto configs = GameServicesHub::ConfigsService();
    healthBarConfig = configs ? configs->HealthBarConfig() : nullptr;
    // A default config stands in when the service has none, so the bar can be set up and the
    // slides have a duration and an offset.
    if (!healthBarConfig) {
        healthBarConfig = std::make_shared<Config>();
    }
    // Init comes before UpdateProgress, because the bar ignores progress until it has a config.
    if (HealthBar* bar = healthBar.Get()) {
        bar->Init(healthBarConfig);
    }
    UpdateProgress();
    characterService = GameServicesHub::CharacterService();
    if (characterService) {
        characterService->OnTobbleDamaged().Add(this, &HealthBarWidget::OnTobbleDamaged);
        characterService->OnTobbleKilled().Add(this, &HealthBarWidget::OnTobbleKilled);
        characterService->OnCharacterSpawned().Add(this, &HealthBarWidget::OnCharacterSpawned);
    }
}

void HealthBarWidget::OnDestroy() {
    Unsubscribe();
    KillSlide();
}

void HealthBarWidget::Unsubscribe() {
    // A null service means not subscribed. The reset at the end restores that state, so repeated
    // calls do nothing.
    if (!characterService) {
        return;
    }
    characterService->OnTobbleDamaged().Remove(this, &HealthBarWidget::OnTobbleDamaged);
    characterService->OnTobbleKilled().Remove(this, &HealthBarWidget::OnTobbleKilled);
    characterService->OnCharacterSpawned().Remove(this, &HealthBarWidget::OnCharacterSpawned);
    characterService.reset();
}

void HealthBarWidget::KillSlide() {
    if (showHideSequence) {
        // The member is emptied before Kill, so code reached from Kill sees no running slide,
        // while the local pointer keeps the sequence alive during the call.
        auto sequence = std::move(showHideSequence);
        showHideSequence.reset();
        sequence->Kill();
    }
}

void HealthBarWidget::OnTobbleDamaged(const std::string&, Game::DamageReceiver::IDamageSource*) {
    UpdateProgress();
}

void HealthBarWidget::OnTobbleKilled(
    const std::string&,
    const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&) {
    Hide();
}

void HealthBarWidget::OnCharacterSpawned(
    Game::TobbleModule::Tobble*,
    const std::shared_ptr<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>&) {
    Show();
}

void HealthBarWidget::UpdateProgress() {
    const auto characters = GameServicesHub::CharacterService();
    Game::TobbleModule::Tobble* tobble = characters ? characters->Tobble() : nullptr;
    const auto* damage = tobble != nullptr ? tobble->DamageController() : nullptr;
    HealthBar* bar = healthBar.Get();
    if (damage == nullptr || bar == nullptr) {
        return;
    }
    const float maxHealth = damage->MaxHealth();
    // Written as a negation so that NaN is rejected along with zero and negative values before the
    // division.
    if (!(maxHealth > 0.0f)) {
        return;
    }
    // The bar shows lost health: 30 left of 120 gives 1 - 0.25 = 0.75. The result is not clamped
    // here.
    const float value = 1.0f - damage->Health() / maxHealth;
    const auto ko = GameServicesHub::KoService();
    bar->SetProgress(ko ? ko->GetKoType() : HealthBar::KoType::Ko, value);
}

void HealthBarWidget::Show() {
    KillSlide();
    shown = true;
    engine::RectTransform* container = containerRectTransform.Get();
    // With nothing to slide there is no completion to wait for, so the progress is refreshed at
    // once.
    if (container == nullptr || !healthBarConfig) {
        UpdateProgress();
        return;
    }
    const float duration = healthBarConfig->ShowHideAnimationDuration();
    showHideSequence = engine::Tweens::Sequence();
    showHideSequence->SetId(this);
    showHideSequence->Join(
        engine::UiTweens::AnchoredMove(container, {initPosition.x, initPosition.y}, duration));
    showHideSequence->Join(engine::Tweens::Scale(&container->GetTransform(), initScale, duration)
                               ->SetEase(engine::Ease::InOutBack));
    // The refresh for the new character waits until the slide ends, though a hit in the meantime
    // still updates the bar. The callback captures this, which is why KillSlide must run before
    // the widget goes away.
    showHideSequence->OnComplete([this] {
        showHideSequence.reset();
        UpdateProgress();
    });
}

void HealthBarWidget::Hide() {
    KillSlide();
    shown = false;
    engine::RectTransform* container = containerRectTransform.Get();
    if (container == nullptr || !healthBarConfig) {
        return;
    }
    const float duration = healthBarConfig->ShowHideAnimationDuration();
    showHideSequence = engine::Tweens::Sequence();
    showHideSequence->SetId(this);
    // The offset is added to the resting position, not the current one, so a Hide that interrupts
    // a Show still ends in the same place: rest (10, 20) with offset (0, -100) gives (10, -80).
    const engine::Vector3 hidden = initPosition + healthBarConfig->ShowHidePositionOffset();
    showHideSequence->Join(engine::UiTweens::AnchoredMove(container, {hidden.x, hidden.y}, duration));
    showHideSequence->Join(
        engine::Tweens::Scale(&container->GetTransform(), 0.0f, duration)->SetEase(engine::Ease::InOutBack));
}

}  // namespace Ui::HealthBar
