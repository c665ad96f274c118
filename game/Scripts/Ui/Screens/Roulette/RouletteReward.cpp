/*
 * Holds the common part of the winning cell's reward animation; derived classes supply
 * ApplyReward. Setup hands over the cell, data and ellipse, Create looks up the optional flag and
 * title, and InsertLiftTweens adds the shared motion to a sequence. CancelFuture stops the
 * animation, while Finish reports its end once.
 */
#include "game/Scripts/Ui/Screens/Roulette/RouletteReward.h"

#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"

namespace Ui::Screens::Roulette {

RouletteReward::RouletteReward(engine::GameObject* element) : GUIBehaviour(element) {}

RouletteReward::~RouletteReward() {
    CancelFuture();
}

void RouletteReward::Setup(engine::GameObject* rewardCell_, RouletteCell::Data data_,
                           engine::RectTransform* ellipse) {
    rewardCell = rewardCell_;
    data = std::move(data_);
    elipseImageRect = ellipse;
}

void RouletteReward::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    if (HasElement(FlagRewardImageKey)) {
        flagRewardImageTransform = GetRectangle(FlagRewardImageKey);
    }
    engine::Text* text = nullptr;
    if (TryGetElementComponent(TitleFlagRewardTextKey, text)) {
        titleRewardText = text;
    }
}

std::string RouletteReward::TitleText() const {
    return titleRewardText ? titleRewardText->GetText() : std::string();
}

void RouletteReward::CancelFuture() {
    if (future) {
        const auto running = std::move(future);
        future.reset();
        running->Kill(false);
    }
}

void RouletteReward::Finish() {
    if (finished || dropped()) {
        return;
    }
    // Set before the action runs, so an action that leads back here does nothing the second time.
    finished = true;
    future.reset();
    if (finishAction) {
        finishAction();
    }
}

void RouletteReward::InsertLiftTweens(engine::Sequence& sequence) {
    if (engine::RectTransform* flag = flagRewardImageTransform.Get()) {
        // Cell and ellipse run from 0 to 0.3 s, the flag from 0.2 to 0.5 s.
        sequence.Insert(
            FlagDelay,
            engine::UiTweens::AnchoredMove(flag, {0.0f, -70.0f}, MoveTime)->SetEase(engine::Ease::Linear));
    }
    for (engine::Transform* target : {rewardCell ? &rewardCell->GetTransform() : nullptr,
                                      elipseImageRect ? &elipseImageRect->GetTransform() : nullptr}) {
        if (target != nullptr) {
            // The ellipse belongs to the screen and may still be enlarged from an earlier reward,
            // so both start again from 1.
            target->SetLocalScale({1.0f, 1.0f, 1.0f});
            sequence.Insert(
                0.0f, engine::Tweens::Scale(target, RewardScale, MoveTime)->SetEase(engine::Ease::OutBack));
        }
    }
}

void RouletteReward::Drop() {
    if (dropped()) {
        return;
    }
    CancelFuture();
    GUIBehaviour::Drop();
}

}  // namespace Ui::Screens::Roulette
