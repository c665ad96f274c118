#include "game/Scripts/Ui/Screens/Menu/Tabs/BankSoftCurrencyTab.h"

#include <memory>

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BankConfig.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/BankSoftCurrencyCard.h"

namespace Ui::Screens::Menu::Tabs {

BankSoftCurrencyTab::BankSoftCurrencyTab(engine::GameObject* element,
                                         Components::TemplatesDataComponent* templatesDataComponent_)
    : AnimatedTab(element), templatesDataComponent(templatesDataComponent_) {}

bool BankSoftCurrencyTab::IsEqual(const ITab& other) const {
    return dynamic_cast<const BankSoftCurrencyTab*>(&other) != nullptr;
}

void BankSoftCurrencyTab::Create() {
    AnimatedTab::Create();
    const auto configs = Game::GameServices::GameServicesHub::ConfigsService();
    const auto bank = configs ? configs->BankConfig() : nullptr;
    Components::TemplatesDataComponent* templates = templatesDataComponent.Get();
    engine::GameObject* cardTemplate = templates ? templates->GetTemplate(CardKey) : nullptr;
    if (!bank || cardTemplate == nullptr) {
        engine::Log::Error(std::string("[BankSoftCurrencyTab] no bank record or no template ") + CardKey);
        return;
    }
    const auto& items = bank->bankSoftCurrencyData;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto card = std::make_shared<Cards::BankSoftCurrencyCard>(cardTemplate, rectangle(),
                                                                  UiManager::WindowType::Menu);
        card->templatesDataComponent = templates;
        card->Setup(items[i], true);
        card->IsFirst = i == 0;
        card->IsLast = i + 1 == items.size();
        card->Create();
        card->SetActive(false);
        AddCard(card, static_cast<int>(i));
    }
    RecalculateContentSize();
}

}  // namespace Ui::Screens::Menu::Tabs
