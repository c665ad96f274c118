/*
 * Builds one weapon's row of cards and keeps their locked state in step with the slot-machine
 * model. Setup shows the name and picture, copies the template for each card in the data and ends
 * with RefreshCards, which can be called again whenever the model changes. Taps on the single
 * cards are passed on through one event of the collection.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/CardsCollection.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"

namespace Ui::Screens::SlotsRoulette {

using Game::GameServices::GameServicesHub;

// Cards are appended to _cards and earlier ones are kept, so a collection expects a single call.
// Without a configuration the icon keeps its sprite.
void CardsCollection::Setup(
    const std::string& weaponId_,
    const Game::BusinessLogic::Descriptions::SlotsDescriptions::CardsCollectionData& data) {
    _weaponId = weaponId_;
    if (engine::Text* text = weaponText.Get()) {
        text->SetText(_weaponId);
    }
    if (engine::Image* icon = weaponIcon.Get()) {
        const auto configs = GameServicesHub::ConfigsService();
        const auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
        const auto config = container ? container->TryGetConfig(_weaponId) : nullptr;
        if (config && config->UiConfig()) {
            icon->SetSprite(config->UiConfig()->ContentSprite().Get());
        }
    }
    engine::RectTransform* root = cardsRoot.Get();
    const CollectionCard* original = cardTemplate.Get();
    if (root != nullptr && original != nullptr) {
        for (const auto& [cardId, cardData] : data.CardDatas().Dictionary()) {
            CollectionCard* card = engine::Object::Instantiate(original, &root->GetTransform(), false);
            if (card == nullptr) {
                continue;
            }
            // Each copy is switched on explicitly, so the template itself may stay inactive.
            card->GetGameObject().SetActive(true);
            card->SetCardData(cardId, cardData);
            card->SetInfoActive(false);
            // Cards start locked; RefreshCards below unlocks the won ones.
            card->IsUnlocked(false);
            card->Clicked().AddListener([this](CollectionCard* tapped) { cardSelected.Invoke(tapped); });
            _cards.emplace_back(card);
        }
    }
    RefreshCards();
}

void CardsCollection::RefreshCards() {
    const auto service = GameServicesHub::SlotsRouletteService();
    const auto model = service ? service->Model() : nullptr;
    for (const auto& card : _cards) {
        if (CollectionCard* c = card.Get()) {
            // Both states are written, so a card no longer listed is locked again. Without a
            // service or model, all cards show as locked.
            c->IsUnlocked(model && model->IsCardUnlocked(_weaponId, c->Id()));
        }
    }
}

void CardsCollection::SetInfosActive(bool active) {
    for (const auto& card : _cards) {
        if (CollectionCard* c = card.Get()) {
            c->SetInfoActive(active);
        }
    }
}

}  // namespace Ui::Screens::SlotsRoulette
