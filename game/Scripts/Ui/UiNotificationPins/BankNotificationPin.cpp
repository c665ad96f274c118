/*
 * Decides whether the bank pins show by reading the player's stored UI elements, and marks a
 * bank's element as opened when the player enters it. Nothing is cached, so pins change only when
 * ShowPins runs again after an opening.
 */
#include "game/Scripts/Ui/UiNotificationPins/BankNotificationPin.h"

#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"

namespace Ui::UiNotificationPins {

using Game::BusinessLogic::Models::UiElementCollection;
using Game::BusinessLogic::Models::UIElementModel;

std::shared_ptr<UiElementCollection> BankNotificationPin::Elements() {
    const auto context = Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
    // Null without a context service; callers then show no pin and record no opening.
    return context ? context->GetChild<UiElementCollection>("Player", "UiElements") : nullptr;
}

bool BankNotificationPin::CheckNotification(const std::string& bankType) const {
    const auto elements = Elements();
    std::shared_ptr<UIElementModel> element;
    return elements && elements->TryGetChild(bankType, element) && element && !element->IsOpened();
}

void BankNotificationPin::CaptureBankOpening(const std::string& bankType) const {
    if (const auto elements = Elements()) {
        elements->OpenElement(bankType);
    }
    // Raised after the element is opened, so listeners that check the pin see the new state, and
    // raised even when the elements are unavailable.
    Basement::GEvent::Call(Common::Events::CommonEvents::openBank);
}

void BankNotificationPin::ShowPins(engine::GameObject* softPin, engine::GameObject* hardPin) const {
    if (softPin != nullptr) {
        softPin->SetActive(CheckNotification(BankSoftCurrencyTab));
    }
    if (hardPin != nullptr) {
        hardPin->SetActive(CheckNotification(BankHardCurrencyTab));
    }
}

}  // namespace Ui::UiNotificationPins
