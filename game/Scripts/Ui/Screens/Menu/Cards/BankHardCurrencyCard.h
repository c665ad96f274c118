/*
 * Sets up the shared bank card for gems by choosing the currency flag and the purchase effect.
 */
#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/BankCurrencyCard.h"

namespace Ui::Screens::Menu::Cards {

// A gem pack of the gem bank.
class BankHardCurrencyCard final : public BankCurrencyCard {
public:
    static constexpr const char* PurchaseGemsEffectObjectName = "PurchaseGemsEffect";

    BankHardCurrencyCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                         UiManager::WindowType type)
        : BankCurrencyCard(templateObject, parent, type) {
        // The base default is true, so without this the card would follow the coin event and
        // purchase state.
        isSoft = false;
    }

protected:
    // Without templates SpawnEffect only logs a warning; the sound still plays.
    void OnBuySuccess() override {
        SpawnEffect(templatesDataComponent, PurchaseGemsEffectObjectName);
        PlayUiSound("UI/coins_many");
    }
};

}  // namespace Ui::Screens::Menu::Cards
