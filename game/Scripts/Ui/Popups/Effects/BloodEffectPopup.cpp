/*
 * Runs a pulse and a countdown side by side. FadeInBlood starts both: PulseStep fades up to
 * TargetAlpha, the completion fades down to a share of it, and OnUpdate then begins the next
 * swing. OnUpdate also adds up frame time and calls FadeOutBlood once the limit is reached, while
 * a hit resets the count or, after a fade-out, starts everything again. All fades carry this as
 * their id, so KillFade can stop whichever is running.
 */
#include "game/Scripts/Ui/Popups/Effects/BloodEffectPopup.h"

#include <algorithm>

#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Ui::Popups::Effects {

using Game::GameServices::GameServicesHub;

BloodEffectPopup::BloodEffectPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
    : BloodEffect(templateObject, parent, UiManager::WindowType::BloodEffect) {}

BloodEffectPopup::~BloodEffectPopup() {
    KillFade();
    Unsubscribe();
}

float BloodEffectPopup::TargetAlpha() {
    const auto characters = GameServicesHub::CharacterService();
    Game::TobbleModule::Tobble* tobble = characters ? characters->Tobble() : nullptr;
    if (tobble == nullptr || characters->IsKilled() || tobble->DamageController() == nullptr) {
        return 0.0f;
    }
    const auto configs = GameServicesHub::ConfigsService();
    const auto container = configs ? configs->CharacterConfigsContainer() : nullptr;
    const auto health = container ? container->CharacterHealthConfig().Get() : nullptr;
    const float hitPoints = health ? static_cast<float>(health->HitPoints()) : 0.0f;
    if (!(hitPoints > 0.0f)) {
        return 0.0f;
    }
    // With 40 of 160 hit points left the result is 1 - 0.25 = 0.75. The clamp gives 0 when health
    // exceeds the configured hit points and 1 when it is below zero.
    return std::clamp(1.0f - tobble->DamageController()->Health() / hitPoints, 0.0f, 1.0f);
}

float BloodEffectPopup::Alpha() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

void BloodEffectPopup::Create() {
    EffectGuiBehaviour::Create();
    if (engine::RectTransform* rect = rectangle()) {
        canvasGroup = rect->GetComponent<engine::CanvasGroup>();
    }
    // The held service marks an existing subscription, so a repeated Create does not add the
    // handler twice.
    if (!characterService) {
        characterService = GameServicesHub::CharacterService();
        if (characterService) {
            characterService->OnTobbleDamaged().Add(this, &BloodEffectPopup::OnTobbleDamaged);
        }
    }
    FadeInBlood();
}

void BloodEffectPopup::Drop() {
    if (dropped) {
        return;
    }
    // Set before the cleanup, so from here on FadeInBlood returns early and FadeOutBlood starts no
    // tween.
    dropped = true;
    KillFade();
    watching = false;
    Unsubscribe();
    EffectGuiBehaviour::Drop();
}

void BloodEffectPopup::Unsubscribe() {
    if (characterService) {
        characterService->OnTobbleDamaged().Remove(this, &BloodEffectPopup::OnTobbleDamaged);
        characterService.reset();
    }
}

void BloodEffectPopup::KillFade() {
    // The flags are cleared along with the tweens; a completion that still arrived would find
    // pulsing false and start nothing.
    engine::Tweens::Kill(this);
    pulsing = false;
    pulseWaitsFrame = false;
}

void BloodEffectPopup::FadeInBlood() {
    if (dropped) {
        return;
    }
    currentTimeToFadeOut = 0.0f;
    watching = true;
    watchStarted = false;
    isActive = true;
    KillFade();
    // Has to follow KillFade, which clears the flag, and precede PulseStep, because FadeBlood
    // attaches the continuation only while pulsing is set.
    pulsing = true;
    PulseStep();
}

void BloodEffectPopup::FadeOutBlood() {
    currentTimeToFadeOut = 0.0f;
    watching = false;
    isActive = false;
    // KillFade ends the pulse first, so the fade to zero gets no completion callback and nothing
    // raises the alpha afterwards.
    KillFade();
    if (!dropped) {
        FadeBlood(0.0f, false);
    }
}

void BloodEffectPopup::FadeBlood(float alpha, bool high) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    auto tween = engine::UiTweens::Fade(group, std::clamp(alpha, 0.0f, 1.0f), AnimationTime);
    tween->SetEase(engine::Ease::Linear);
    tween->SetId(this);
    if (pulsing) {
        tween->OnComplete([this, high] {
            if (!pulsing) {
                return;
            }
            // One swing at a target of 0.6 goes up to 0.6, then down to 0.6 * 0.7 = 0.42. The
            // target is read again for each half, so health lost during the pulse shows in the
            // next fade.
            if (high) {
                FadeBlood(TargetAlpha() * AlphaSpread, false);
            } else {
                pulseWaitsFrame = true;
            }
        });
    }
}

void BloodEffectPopup::PulseStep() {
    const auto characters = GameServicesHub::CharacterService();
    const bool alive = characters && characters->Tobble() != nullptr && !characters->IsKilled();
    if (alive && canvasGroup.Get() != nullptr) {
        FadeBlood(TargetAlpha(), true);
    } else {
        // Leaves the retry to the next OnUpdate, which checks once per frame until there is a
        // living character and a canvas group. Calling PulseStep again from here would recurse
        // without end.
        pulseWaitsFrame = true;
    }
}

void BloodEffectPopup::OnUpdate() {
    if (watching) {
        // The first step of the watch only starts it; every later one adds its frame's time.
        if (watchStarted) {
            currentTimeToFadeOut += engine::Time::DeltaTime();
        }
        watchStarted = true;
        if (currentTimeToFadeOut >= TimeToFadeOutBlood) {
            // This also clears pulsing, so the pulse check below does not start a new swing in the
            // same frame.
            FadeOutBlood();
        }
    }
    if (pulsing && pulseWaitsFrame) {
        pulseWaitsFrame = false;
        PulseStep();
    }
}

void BloodEffectPopup::OnTobbleDamaged(const std::string&, Game::DamageReceiver::IDamageSource*) {
    currentTimeToFadeOut = 0.0f;
    // While the effect is active a hit only restarts the countdown, and the running pulse picks up
    // the new health by itself.
    if (!isActive) {
        FadeInBlood();
    }
}

}  // namespace Ui::Popups::Effects
