#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Models/UiElementCollection.h"

namespace engine {
class GameObject;
}

namespace Ui::UiNotificationPins {

// The pins of the HUD's bank buttons: a bank tab shows its pin while its element in the player's
// "UiElements" exists and was never opened.
class BankNotificationPin {
public:
    static constexpr const char* BankSoftCurrencyTab =
        Game::BusinessLogic::Models::UiElementCollection::BankSoftCurrencyTab;
    static constexpr const char* BankHardCurrencyTab =
        Game::BusinessLogic::Models::UiElementCollection::BankHardCurrencyTab;

    // False without the element, or once it is opened.
    bool CheckNotification(const std::string& bankType) const;
    // Opens the element (made when missing) and raises CommonEvents.openBank.
    void CaptureBankOpening(const std::string& bankType) const;
    // Shows each of a header's two bank pins (either may be null) while its bank wants opening.
    void ShowPins(engine::GameObject* softPin, engine::GameObject* hardPin) const;

private:
    static std::shared_ptr<Game::BusinessLogic::Models::UiElementCollection> Elements();
};

}  // namespace Ui::UiNotificationPins
