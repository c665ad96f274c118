/*
 * Sets up the shared bank card for coins by choosing the currency flag and the purchase effect.
 */
#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/BankCurrencyCard.h"

namespace Ui::Screens::Menu::Cards {

// A coin pack of the coin bank.
class BankSoftCurrencyCard final : public BankCurrencyCard {
public:
    static constexpr const char* PurchaseCoinsEffectObjectName = "PurchaseCoinsEffect";

    BankSoftCurrencyCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                         UiManager::WindowType type)
        : BankCurrencyCard(templateObject, parent, type) {
        // Same as the base default; a later Setup overwrites it with its own argument.
        isSoft = true;
    }

protected:
    // Without templates SpawnEffect only logs a warning; the sound still plays.
    void OnBuySuccess() override {
        SpawnEffect(templatesDataComponent, PurchaseCoinsEffectObjectName);
        PlayUiSound("UI/coins_many");
    }
};

}  // namespace Ui::Screens::Menu::Cards
