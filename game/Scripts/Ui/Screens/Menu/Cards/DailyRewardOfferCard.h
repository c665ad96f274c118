#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {
class DailyRewardData;
class DailyRewardOfferConfig;
}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions

namespace Ui::Screens::Menu::Cards {

// One day of the daily-gift strip: its title, "DAY n" or "CLAIMED", and the claim button on today's
// card, which is 1.1 times larger. A claimed day takes the configuration's claimed look (the
// material on every picture, the texts drawn towards its colour by their grey value). A claim is
// accepted once per card: it advances the calendar, closes the gift cell and raises
// onDailyGiftTaken; the kind then gives the gift and hands the menu its delay.
class DailyRewardOfferCard : public AnimatedCard {
public:
    static constexpr const char* RewardDayTextKey = "_RewardDayText";
    static constexpr const char* ClaimButtonKey = "_ClaimButton";
    static constexpr const char* TitleTextKey = "_TitleText";
    static constexpr const char* RewardDayText = "DAY";
    static constexpr const char* ClaimedText = "CLAIMED";
    static constexpr float AvailableScaleCoeff = 1.1f;
    // The grey weights of red, green and blue.
    static inline const engine::Color GrayColorMask{0.21f, 0.71f, 0.07f, 0.0f};

    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardData> DailyRewardData;
    const Ui::Components::TemplatesDataComponent* templatesDataComponent = nullptr;
    bool isAvailable = false;
    bool isClaimed = false;
    // Takes the delay after which the menu goes back from the gift tab.
    std::function<void(float)> clickAction;
    int index = 0;

    void Setup(std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardData> data,
               int dayNumber, bool available, bool claimed) {
        DailyRewardData = std::move(data);
        index = dayNumber;
        isAvailable = available;
        isClaimed = claimed;
    }

    void Create() override;
    void Drop() override;
    virtual void SetAvailable(bool available, bool claimed);

    // The claimed tint of one channel value: c + (1 - c) * g, clamped to 0..1.
    static float ClaimedChannel(float c, float g);
    // The claimed tint of a text colour against the claimed colour.
    static engine::Color ClaimedTextColor(const engine::Color& claimed, const engine::Color& text);

protected:
    DailyRewardOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                         UiManager::WindowType type);

    // The base part of a claim (run first by every kind).
    virtual void OnClaimClicked();
    // Hands the delay to the menu.
    void ReportDelay(float delay) const;

    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::DailyRewardOfferConfig> offerConfig;

private:
    void OnClaimButtonClicked() { OnClaimClicked(); }
    void ApplyClaimedLook() const;

    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> rewardDayText;
    bool claimWired = false;
    bool dayDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
