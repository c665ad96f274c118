#pragma once

#include <functional>
#include <memory>

#include "engine/async/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteCell.h"

namespace Ui::Screens::Roulette {

// The reward animation of the winning cell in the screen's "_RouletteReward" area. The screen
// calls Setup, Create, AddFinishAction, ApplyReward, and later Drop; the finish action runs once at
// the end of the animation and never after a drop.
class RouletteReward : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    static constexpr const char* FlagRewardImageKey = "_FlagRewardImage";
    static constexpr const char* TitleFlagRewardTextKey = "_TitleFlagRewardText";
    static constexpr float FlagDelay = 0.2f;
    static constexpr float MoveTime = 0.3f;
    static constexpr float RewardScale = 1.5f;

    explicit RouletteReward(engine::GameObject* element);
    ~RouletteReward() override;

    void Setup(engine::GameObject* rewardCell_, RouletteCell::Data data_, engine::RectTransform* ellipse);
    void AddFinishAction(std::function<void()> action) { finishAction = std::move(action); }
    void Create() override;
    virtual void ApplyReward() = 0;
    void Drop() override;

    // The reward flag's text as set by Create ("" without the element).
    std::string TitleText() const;
    bool IsAnimating() const { return future != nullptr; }

protected:
    // Runs the finish action, once, unless dropped.
    void Finish();
    // Stops the running animation without its callbacks.
    void CancelFuture();
    // The flag's move to (0, -70) after 0.2 s and the cell's and ellipse's scaling to 1.5.
    void InsertLiftTweens(engine::Sequence& sequence);

    std::function<void()> finishAction;
    engine::Ref<engine::GameObject> rewardCell;
    RouletteCell::Data data;
    engine::Ref<engine::RectTransform> elipseImageRect;
    engine::Ref<engine::RectTransform> flagRewardImageTransform;
    engine::Ref<engine::Text> titleRewardText;
    engine::TweenPtr future;

private:
    bool finished = false;
};

}  // namespace Ui::Screens::Roulette
