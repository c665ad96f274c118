/*
 * Wraps one bank strip, coin or gem, chosen by the sub-tab name given at construction. Setup must
 * come before Create, because Create hands the templates to the strip and reports the opening to
 * the notification pin. The strip stands on the same scene object as this tab, which passes its
 * name and both fades on to it.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/BankTab.h"

#include "engine/base/Log.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/BankHardCurrencyTab.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/BankSoftCurrencyTab.h"

namespace Ui::Screens::Menu::Tabs {

using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Util::CompositeFuture;

BankTab::BankTab(engine::GameObject* element, std::string subTab_)
    : EffectGuiBehaviour(element, UiManager::WindowType::Menu), _subTab(std::move(subTab_)) {}

void BankTab::Setup(Components::TemplatesDataComponent* templatesDataComponent_,
                    std::shared_ptr<UiNotificationPins::BankNotificationPin> bankNotificationPin_) {
    templatesDataComponent = engine::Ref<Components::TemplatesDataComponent>(templatesDataComponent_);
    bankNotificationPin = std::move(bankNotificationPin_);
}

void BankTab::Create() {
    EffectGuiBehaviour::Create();
    // A repeated Create keeps the strip it has, so the cards are not built twice and the pin is
    // not told again.
    if (currentTab) {
        return;
    }
    if (_subTab == BankSoftCurrencyTabName) {
        currentTab = std::make_shared<BankSoftCurrencyTab>(sceneObject(), templatesDataComponent.Get());
    } else if (_subTab == BankHardCurrencyTabName) {
        currentTab = std::make_shared<BankHardCurrencyTab>(sceneObject(), templatesDataComponent.Get());
    } else {
        // currentTab stays null here, so the pin is not told, the fades are empty and Drop has no
        // strip to drop.
        engine::Log::Error("[BankTab] no bank " + _subTab);
        return;
    }
    currentTab->Create();
    if (bankNotificationPin) {
        bankNotificationPin->CaptureBankOpening(
            _subTab == BankSoftCurrencyTabName
                ? UiNotificationPins::BankNotificationPin::BankSoftCurrencyTab
                : UiNotificationPins::BankNotificationPin::BankHardCurrencyTab);
    }
}

std::string BankTab::Name() const {
    if (currentTab) {
        return currentTab->Name();
    }
    return _subTab == BankSoftCurrencyTabName ? BankSoftCurrencyTab::TabName : BankHardCurrencyTab::TabName;
}

IFuturePtr BankTab::FadeIn() {
    // An empty composite takes the place of a missing strip's slide, so the caller gets a future
    // and not null.
    return currentTab ? currentTab->FadeIn() : std::make_shared<CompositeFuture>();
}

IFuturePtr BankTab::FadeOut() {
    return currentTab ? currentTab->FadeOut() : std::make_shared<CompositeFuture>();
}

bool BankTab::IsEqual(const ITab& other) const {
    const auto* bank = dynamic_cast<const BankTab*>(&other);
    return bank != nullptr && bank->_subTab == _subTab;
}

void BankTab::Drop() {
    if (tabDropped) {
        return;
    }
    // Set before the drops below, so a call that comes back here while the strip is dropping
    // returns at once.
    tabDropped = true;
    if (currentTab) {
        currentTab->Drop();
    }
    EffectGuiBehaviour::Drop();
}

}  // namespace Ui::Screens::Menu::Tabs
