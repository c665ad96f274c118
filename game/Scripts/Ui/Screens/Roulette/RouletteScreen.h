#pragma once

#include <functional>
#include <memory>

#include "engine/async/Tween.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Ui/Popups/Ko/IRouletteRewardScreen.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteItem.h"
#include "game/Scripts/Ui/Screens/Roulette/RouletteReward.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Screens::Roulette {

// The lucky-ticket roulette (window Roulette): the strip spins to its winner, the winner's reward is
// granted and animated, then the HUD returns. Opened from the knock-out popup's ticket, whose action
// runs once the reward has started.
class RouletteScreen : public UiManager::EffectGuiBehaviour, public Popups::Ko::IRouletteRewardScreen {
public:
    using Config = Game::BusinessLogic::Descriptions::RouletteConfig;
    using WeaponData = Game::BusinessLogic::Descriptions::RouletteDescriptions::WeaponRouletteData;

    static constexpr const char* TitleText = "LUCKY TICKET ROULETTE";
    static constexpr const char* TitleTextKey = "_TitleText";
    static constexpr const char* FrameImageKey = "_FrameImage";
    static constexpr const char* ElipseImageKey = "_ElipseImage";
    static constexpr const char* RouletteRootKey = "_RouletteRoot";
    static constexpr const char* FlagImageKey = "_FlagImage";
    static constexpr const char* FlagRewardImageKey = "_FlagRewardImage";
    static constexpr const char* RouletteItemTemplateKey = "_RouletteItemTemplate";
    static constexpr const char* RouletteRewardKey = "_RouletteReward";
    static constexpr const char* TemplatesDataKey = "_TemplatesDataComponent";
    static constexpr float ImageTime = 0.3f;
    static constexpr float HideDelay = 0.3f;

    RouletteScreen(engine::GameObject* templateObject, engine::RectTransform* parent,
                   UiManager::WindowType type = UiManager::WindowType::Roulette);
    ~RouletteScreen() override;

    void Create() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;

    void AddRewardGettingAction(std::function<void()> action) { rewardGettingAction = std::move(action); }
    void SetRewardGettingAction(std::function<void()> action) override {
        AddRewardGettingAction(std::move(action));
    }

    virtual bool HasOnlyRandomReward() const { return false; }
    virtual void OnRewardDidNotGet();
    virtual void OnRewardGettingFinished();
    virtual void OnWeaponRewardGettingFinished(const std::shared_ptr<WeaponData>& data);

    // A roulette record for this screen instead of the configs service's (set before Create).
    void SetConfig(std::shared_ptr<Config> config) { rouletteConfig = std::move(config); }

    const std::shared_ptr<RouletteItem>& rouletteItem() const { return _rouletteItem; }
    const std::shared_ptr<RouletteReward>& rouletteReward() const { return _rouletteReward; }

protected:
    // Shows the screen through the screen manager (nothing without one).
    static void ShowScreen(UiManager::WindowType type, UiManager::WindowType transition);

private:
    void OnRewardStart(const RouletteCellEntry& entry);
    // The element "_TemplatesDataComponent"'s component, else the screen's own.
    Components::TemplatesDataComponent* TemplatesData() const;
    // Grants the fragments and, for a completed weapon, takes and activates it.
    static void GetWeaponReward(WeaponData& data);
    void DropParts();
    static void Kill(engine::TweenPtr& tween);

    std::shared_ptr<Config> rouletteConfig;
    engine::Vector2 rouletteTitleImageShowPosition;
    engine::Vector2 rouletteTitleImageHidePosition;
    std::shared_ptr<RouletteItem> _rouletteItem;
    std::shared_ptr<RouletteReward> _rouletteReward;
    engine::Ref<engine::Image> frameImage;
    engine::Ref<engine::RectTransform> elipseImageRect;
    engine::Ref<engine::RectTransform> flagImageTransform;
    engine::Ref<engine::RectTransform> flagRewardImageTransform;
    engine::TweenPtr imageFuture;
    engine::TweenPtr hideTimer;
    std::function<void()> rewardGettingAction;
};

}  // namespace Ui::Screens::Roulette
