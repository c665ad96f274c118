#include "game/Scripts/Ui/Screens/Menu/Tabs/BankHardCurrencyTab.h"

#include <memory>

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankHardCurrencyCard.h"

namespace Ui::Screens::Menu::Tabs {

BankHardCurrencyTab::BankHardCurrencyTab(engine::GameObject* element,
                                         Components::TemplatesDataComponent* templatesDataComponent_)
    : AnimatedTab(element), templatesDataComponent(templatesDataComponent_) {}

bool BankHardCurrencyTab::IsEqual(const ITab& other) const {
    return dynamic_cast<const BankHardCurrencyTab*>(&other) != nullptr;
}

void BankHardCurrencyTab::Create() {
    AnimatedTab::Create();
    const auto configs = Game::GameServices::GameServicesHub::ConfigsService();
    const auto bank = configs ? configs->BankConfig() : nullptr;
    Components::TemplatesDataComponent* templates = templatesDataComponent.Get();
    engine::GameObject* cardTemplate = templates ? templates->GetTemplate(CardKey) : nullptr;
    if (!bank || cardTemplate == nullptr) {
        engine::Log::Error(std::string("[BankHardCurrencyTab] no bank record or no template ") + CardKey);
        return;
    }
    const auto& items = bank->bankHardCurrencyData;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto card = std::make_shared<Cards::BankHardCurrencyCard>(cardTemplate, rectangle(),
                                                                  UiManager::WindowType::Menu);
        card->templatesDataComponent = templates;
        card->Setup(items[i], false);
        card->IsFirst = i == 0;
        card->IsLast = i + 1 == items.size();
        card->Create();
        card->SetActive(false);
        AddCard(card, static_cast<int>(i));
    }
    RecalculateContentSize();
}

}  // namespace Ui::Screens::Menu::Tabs
