/*
 * Fills a coin or gem strip with bank cards; the two tabs differ only in the flag, the key, the
 * card maker and the name they pass. The record and the template are both checked before the first
 * card, so a failure leaves the strip and its content size as they were. Otherwise each pack's
 * card is made, set up, created, hidden and added in turn.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/FillBankStrip.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Screens::Menu::Tabs {

void FillBankStrip(AnimatedTab& tab, Components::TemplatesDataComponent* templates, bool soft,
                   const std::string& tabName, const char* cardKey, const BankCardMaker& makeCard) {
    const auto configs = Game::GameServices::GameServicesHub::ConfigsService();
    const auto bank = configs ? configs->BankConfig() : nullptr;
    engine::GameObject* cardTemplate = templates ? templates->GetTemplate(cardKey) : nullptr;
    if (!bank || cardTemplate == nullptr) {
        engine::Log::Error("[" + tabName + "] no bank record or no template " + cardKey);
        return;
    }
    const auto& items = soft ? bank->bankSoftCurrencyData : bank->bankHardCurrencyData;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto card = makeCard(cardTemplate, tab.rectangle());
        // Set before Create, as are the pack and the first and last marks, so the card has them
        // all while it is created.
        card->templatesDataComponent = templates;
        card->Setup(items[i], soft);
        card->IsFirst = i == 0;
        card->IsLast = i + 1 == items.size();
        card->Create();
        card->SetActive(false);
        tab.AddCard(card, static_cast<int>(i));
    }
    // Done once after the loop, as the width depends on all the cards; it also runs when the
    // record holds no packs.
    tab.RecalculateContentSize();
}

}  // namespace Ui::Screens::Menu::Tabs
