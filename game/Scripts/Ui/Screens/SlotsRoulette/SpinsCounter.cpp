/*
 * Rolls a number by moving two texts down together and then putting them back. SetValueSmooth
 * writes the new value to the top text, tweens the y of both, and finishes through SetValueForce,
 * which shows the same value in the main text at rest. The top text's position taken in Awake sets
 * the distance, so Awake must run before a roll.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/SpinsCounter.h"

#include <string>

#include "engine/async/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Ui::Screens::SlotsRoulette {

void SpinsCounter::Awake() {
    if (engine::Text* top = topText.Get()) {
        topTextStartPostion = top->GetGameObject().GetTransform().LocalPosition();
    }
}

void SpinsCounter::OnDestroy() {
    // The main text's tween completes into this object, so it must not outlive it.
    StopRolling();
}

void SpinsCounter::StopRolling() {
    for (const auto& text : {topText, mainText}) {
        if (engine::Text* t = text.Get()) {
            engine::Tweens::KillTarget(&t->GetGameObject().GetTransform());
        }
    }
}

bool SpinsCounter::IsRolling() const {
    const engine::Text* main = mainText.Get();
    return main != nullptr && engine::Tweens::IsTweeningTarget(&main->GetGameObject().GetTransform());
}

void SpinsCounter::SetValueForce(std::int32_t value) {
    StopRolling();
    if (engine::Text* top = topText.Get()) {
        top->GetGameObject().GetTransform().SetLocalPosition(topTextStartPostion);
    }
    if (engine::Text* main = mainText.Get()) {
        engine::Transform& t = main->GetGameObject().GetTransform();
        engine::Vector3 position = t.LocalPosition();
        position.y = 0.0f;
        t.SetLocalPosition(position);
        main->SetText(std::to_string(value));
    }
}

void SpinsCounter::SetValueSmooth(std::int32_t value) {
    // A roll still running would settle on its own value after this one.
    StopRolling();
    engine::Text* top = topText.Get();
    engine::Text* main = mainText.Get();
    if (top == nullptr || main == nullptr) {
        // A roll needs both texts; with one missing, the value goes straight to the main text if
        // there is one.
        SetValueForce(value);
        return;
    }
    top->SetText(std::to_string(value));
    // From rest with the top text at y = 50, the top goes from 50 to 0 and the main from 0 to -50.
    engine::Tweens::LocalMoveY(&top->GetGameObject().GetTransform(), 0.0f, changingDuration)
        ->SetEase(engine::Ease::OutCubic);
    engine::Tweens::LocalMoveY(&main->GetGameObject().GetTransform(), -topTextStartPostion.y,
                               changingDuration)
        ->SetEase(engine::Ease::OutCubic)
        ->OnComplete([this, value] { SetValueForce(value); });
}

}  // namespace Ui::Screens::SlotsRoulette
