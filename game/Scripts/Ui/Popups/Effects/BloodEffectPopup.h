#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Ui/Popups/Effects/BloodEffect.h"

namespace Ui::Popups::Effects {

// The screen blood overlay popup: its canvas group's alpha swings between k and 0.7 k (0.5 s linear
// fades), k = 1 - health / hit points of the living character; 3 s of frame times without a hit
// fade it to 0, and the next hit fades it in again from where it is. Opened by the blood service
// and never closed by it.
class BloodEffectPopup final : public BloodEffect {
public:
    static constexpr float AnimationTime = 0.5f;
    static constexpr float AlphaSpread = 0.7f;
    static constexpr float TimeToFadeOutBlood = 3.0f;

    BloodEffectPopup(engine::GameObject* templateObject, engine::RectTransform* parent);
    ~BloodEffectPopup() override;

    void Create() override;
    void Drop() override;
    void FadeInBlood() override;
    void FadeOutBlood() override;

    // k for the current character: 0 without a living character, without hit points, or at full
    // health (never below 0).
    static float TargetAlpha();
    float Alpha() const;
    bool IsActive() const { return isActive; }
    float CurrentTimeToFadeOut() const { return currentTimeToFadeOut; }

protected:
    void OnUpdate() override;

private:
    void OnTobbleDamaged(const std::string& weaponId, Game::DamageReceiver::IDamageSource* source);
    void FadeBlood(float alpha, bool high);
    void PulseStep();
    void KillFade();
    void Unsubscribe();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<Game::GameServices::CharacterServices::ICharacterService> characterService;
    float currentTimeToFadeOut = 0.0f;
    bool isActive = false;
    bool watching = false;
    bool watchStarted = false;
    bool pulsing = false;
    bool pulseWaitsFrame = false;
    bool dropped = false;
};

}  // namespace Ui::Popups::Effects
