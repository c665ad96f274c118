#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/render/Texture.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace Game::Weapons::Misc {

// A countdown in steps of game time: the remaining time on a label (always with a decimal point)
// and as two digit pictures (whole seconds, tenths), then `countdownComplete`. The counts end with
// the component.
class WeaponCountdownTimer final : public engine::ComponentT<WeaponCountdownTimer> {
public:
    WeaponCountdownTimer() = default;
    WeaponCountdownTimer(const WeaponCountdownTimer& other)
        : engine::ComponentT<WeaponCountdownTimer>(other),
          outputText(other.outputText),
          outputFormat(other.outputFormat),
          countdownTime(other.countdownTime),
          stepTime(other.stepTime),
          countdownComplete(other.countdownComplete),
          digitsTextures(other.digitsTextures),
          digitImage1(other.digitImage1),
          digitImage2(other.digitImage2),
          ActivateOnEnable(other.ActivateOnEnable) {}

    void OnEnable() override;
    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(outputText);
        refs(digitImage1);
        refs(digitImage2);
        refs(countdownComplete);
    }

    // A new count of `countdownTime` in steps of `stepTime` (one more, beside a running one).
    void StartTimer();
    void SetNewTime(float seconds);
    // The label and the digit pictures for a remaining time; from 10 s on the pictures are hidden.
    void ShowTimeToText(float seconds);

    engine::Ref<engine::Text> outputText;
    std::string outputFormat = "0.0";
    float countdownTime = 2.0f;
    float stepTime = 0.1f;
    engine::BoundEvent<> countdownComplete;
    std::vector<std::shared_ptr<engine::Texture>> digitsTextures;
    engine::Ref<engine::RawImage> digitImage1;
    engine::Ref<engine::RawImage> digitImage2;
    bool ActivateOnEnable = false;

private:
    engine::Routine Countdown(float time, float step);
};

}  // namespace Game::Weapons::Misc
