#pragma once

#include <string>
#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsDescriptions/CardsCollectionData.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/CollectionCard.h"

namespace Ui::Screens::SlotsRoulette {

// One weapon's card collection in the grand prix panel: the weapon's name and picture and a row of
// its cards, won ones shown. A tap on a card raises CardSelected with that card.
class CardsCollection final : public engine::ComponentT<CardsCollection> {
public:
    CardsCollection() = default;
    CardsCollection(const CardsCollection& other)
        : ComponentT(other),
          cardTemplate(other.cardTemplate),
          weaponText(other.weaponText),
          weaponIcon(other.weaponIcon),
          cardsRoot(other.cardsRoot) {}

    engine::Ref<CollectionCard> cardTemplate;
    engine::Ref<engine::Text> weaponText;
    engine::Ref<engine::Image> weaponIcon;
    engine::Ref<engine::RectTransform> cardsRoot;

    engine::RectTransform* CardsRoot() const { return cardsRoot.Get(); }
    const std::string& weaponId() const { return _weaponId; }
    const std::vector<engine::Ref<CollectionCard>>& cards() const { return _cards; }
    engine::BoundEvent<CollectionCard*>& CardSelected() { return cardSelected; }

    void Setup(const std::string& weaponId_,
               const Game::BusinessLogic::Descriptions::SlotsDescriptions::CardsCollectionData& data);
    // Shows exactly the cards the slot-machine model lists as won for this weapon.
    void RefreshCards();
    void SetInfosActive(bool active);

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(cardTemplate, weaponText, weaponIcon, cardsRoot, _cards);
    }

private:
    std::string _weaponId;
    std::vector<engine::Ref<CollectionCard>> _cards;
    engine::BoundEvent<CollectionCard*> cardSelected;
};

}  // namespace Ui::Screens::SlotsRoulette
