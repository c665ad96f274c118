#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Ui/Components/TemplatesDataComponent.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankCurrencyCard.h"
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"

namespace Ui::Screens::Menu::Tabs {

// Makes a bank card of the template in the strip.
using BankCardMaker = std::function<std::shared_ptr<Cards::BankCurrencyCard>(engine::GameObject* cardTemplate,
                                                                             engine::RectTransform* strip)>;

// Fills a bank strip: one card of the template named cardKey per pack of the bank record (its coin
// packs when soft, else its gem packs), in the record's order, each created and hidden until the strip
// slides in. Without the record or the template it logs (under the tab's name) and adds nothing.
void FillBankStrip(AnimatedTab& tab, Components::TemplatesDataComponent* templates, bool soft,
                   const std::string& tabName, const char* cardKey, const BankCardMaker& makeCard);

}  // namespace Ui::Screens::Menu::Tabs
