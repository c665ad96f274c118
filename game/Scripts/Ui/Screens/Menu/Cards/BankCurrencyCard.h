#pragma once

#include <any>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankDescriptions/BankItemData.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Ui::Screens::Menu::Cards {

// A currency pack of a bank tab: its title, picture (the element "_" + tag), price, "hot" badge and
// amount. While the player has never bought this currency and the pack has a bonus, the big sticker
// shows "reward+bonus"; the first grant of the currency turns every visible card of it to the small
// sticker. A press buys the pack through the purchases service, which grants it.
class BankCurrencyCard : public AnimatedCard {
public:
    static constexpr const char* TitleTextKey = "_TitleText";
    static constexpr const char* HotImageKey = "_HotImage";
    static constexpr const char* BigStickerImageKey = "_BigStickerImage";
    static constexpr const char* SmallStickerImageKey = "_SmallStickerImage";
    static constexpr const char* PriceTextKey = "_PriceText";
    static constexpr const char* RewardTextKey = "_RewardText";
    static constexpr const char* FirstPurchaseRewardTextKey = "_FirstPurchaseRewardText";
    static constexpr const char* BuyButtonKey = "_BuyButton";

    bool isSoft = true;
    Game::BusinessLogic::Descriptions::BankDescriptions::BankItemData BankItemData;
    const Ui::Components::TemplatesDataComponent* templatesDataComponent = nullptr;

    void Setup(const Game::BusinessLogic::Descriptions::BankDescriptions::BankItemData& item, bool soft) {
        BankItemData = item;
        isSoft = soft;
    }
    // Whether the bonus sticker was chosen at Create.
    bool GiveDoubleReward() const { return giveDoubleReward; }

    void Create() override;
    void Drop() override;

protected:
    BankCurrencyCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                     UiManager::WindowType type);

    // The coin and gem cards' effect and sound after a purchase (nothing calls it: the buy press passes
    // no completion to the purchases service).
    virtual void OnBuySuccess() {}

private:
    void OnBuyClicked();
    void OnCurrencyBought(const std::any&);
    void ShowSmallSticker() const;

    bool giveDoubleReward = false;
    engine::Ref<engine::Button> BuyButton;
    bool bankDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
