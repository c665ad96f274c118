/*
 * Shows the bank's coin packs as a strip of cards: the base tab is created first, then
 * FillBankStrip gets the coin flag (true), this tab's template key and a maker for the coin card.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/BankSoftCurrencyTab.h"

#include <memory>

#include "game/Scripts/Ui/Screens/Menu/Cards/BankSoftCurrencyCard.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/FillBankStrip.h"

namespace Ui::Screens::Menu::Tabs {

BankSoftCurrencyTab::BankSoftCurrencyTab(engine::GameObject* element,
                                         Components::TemplatesDataComponent* templatesDataComponent_)
    : AnimatedTab(element), templatesDataComponent(templatesDataComponent_) {}

bool BankSoftCurrencyTab::IsEqual(const ITab& other) const {
    // Compares only the class: two coin strips are equal whatever their elements or templates, and
    // a tab of another class gives a null cast.
    return dynamic_cast<const BankSoftCurrencyTab*>(&other) != nullptr;
}

void BankSoftCurrencyTab::Create() {
    AnimatedTab::Create();
    FillBankStrip(*this, templatesDataComponent.Get(), true, "BankSoftCurrencyTab", CardKey,
                  [](engine::GameObject* cardTemplate, engine::RectTransform* strip) {
                      return std::make_shared<Cards::BankSoftCurrencyCard>(cardTemplate, strip,
                                                                           UiManager::WindowType::Menu);
                  });
}

}  // namespace Ui::Screens::Menu::Tabs
