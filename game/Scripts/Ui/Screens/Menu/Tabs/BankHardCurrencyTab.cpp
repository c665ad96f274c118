/*
 * Shows the bank's gem packs as a strip of cards: the base tab is created first, then
 * FillBankStrip gets the gem flag (false), this tab's template key and a maker for the gem card.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/BankHardCurrencyTab.h"

#include <memory>

#include "game/Scripts/Ui/Screens/Menu/Cards/BankHardCurrencyCard.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/FillBankStrip.h"

namespace Ui::Screens::Menu::Tabs {

BankHardCurrencyTab::BankHardCurrencyTab(engine::GameObject* element,
                                         Components::TemplatesDataComponent* templatesDataComponent_)
    : AnimatedTab(element), templatesDataComponent(templatesDataComponent_) {}

bool BankHardCurrencyTab::IsEqual(const ITab& other) const {
    return dynamic_cast<const BankHardCurrencyTab*>(&other) != nullptr;
}

void BankHardCurrencyTab::Create() {
    AnimatedTab::Create();
    FillBankStrip(*this, templatesDataComponent.Get(), false, "BankHardCurrencyTab", CardKey,
                  [](engine::GameObject* cardTemplate, engine::RectTransform* strip) {
                      // Only constructs the card; FillBankStrip then sets it up, creates it, hides
                      // it and adds it to the strip.
                      return std::make_shared<Cards::BankHardCurrencyCard>(cardTemplate, strip,
                                                                           UiManager::WindowType::Menu);
                  });
}

}  // namespace Ui::Screens::Menu::Tabs
