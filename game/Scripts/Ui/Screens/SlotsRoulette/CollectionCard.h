/*
 * Declares a card view whose scene references are set from outside and whose content arrives
 * through SetCardData. Owners subscribe to Clicked and read Id to learn which card was tapped.
 */
#pragma once

#include <string>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsDescriptions/CardData.h"

namespace Ui::Screens::SlotsRoulette {

// One collection card: its picture (shown once won), name and number; a tap raises Clicked.
class CollectionCard final : public engine::ComponentT<CollectionCard> {
public:
    CollectionCard() = default;
    // Copies the references only. The id, the subscribers and the click listener start out fresh,
    // so a copy attaches its own listener and does not share the original's.
    CollectionCard(const CollectionCard& other)
        : ComponentT(other),
          cardImage(other.cardImage),
          cardNameText(other.cardNameText),
          cardNumberText(other.cardNumberText),
          button(other.button) {}
    ~CollectionCard() override;

    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::Text> cardNameText;
    engine::Ref<engine::Text> cardNumberText;
    // The button whose clicks become Clicked; it has to be set before Wire runs for the listener
    // to attach.
    engine::Ref<engine::Button> button;

    // Empty until SetCardData has run.
    const std::string& Id() const { return id; }
    engine::BoundEvent<CollectionCard*>& Clicked() { return clicked; }

    void SetCardData(const std::string& cardId,
                     const Game::BusinessLogic::Descriptions::SlotsDescriptions::CardData& cardData);
    // Shows or hides the name and number together; the picture is left alone.
    void SetInfoActive(bool active);
    // Shows or hides the card's picture.
    void IsUnlocked(bool unlocked);
    bool IsUnlocked() const;

    void Start() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(cardImage, cardNameText, cardNumberText, button);
    }

private:
    void Wire();

    std::string id;
    engine::BoundEvent<CollectionCard*> clicked;
    // Handle kept so that exactly this listener can be removed from the button.
    engine::BoundEvent<>::Listener clickListener;
    // True while clickListener is attached; it keeps repeated Wire calls from raising Clicked
    // twice per tap.
    bool wired = false;
};

}  // namespace Ui::Screens::SlotsRoulette
