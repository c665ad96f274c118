/*
 * Shows one collection card and passes its button's clicks on as an event carrying the card
 * itself. SetCardData fills the picture, name and number, while the unlocked state lives in
 * whether the picture's object is active. The click listener is attached once, by Start or by the
 * first SetCardData, whichever comes first, and OnDestroy or the destructor detaches it.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/CollectionCard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Ui::Screens::SlotsRoulette {

CollectionCard::~CollectionCard() {
    // The listener captures this card, so it must be gone before the card is. After an earlier
    // OnDestroy the call does nothing, because the flag is already cleared.
    OnDestroy();
}

void CollectionCard::Start() {
    Wire();
}

void CollectionCard::Wire() {
    if (wired) {
        return;
    }
    // Without a button the flag stays false, so a later call tries again.
    if (engine::Button* b = button.Get()) {
        clickListener = b->OnClick().AddListener([this] { clicked.Invoke(this); });
        wired = true;
    }
}

void CollectionCard::OnDestroy() {
    if (!wired) {
        return;
    }
    wired = false;
    if (engine::Button* b = button.Get()) {
        b->OnClick().RemoveListener(clickListener);
    }
}

void CollectionCard::SetCardData(
    const std::string& cardId,
    const Game::BusinessLogic::Descriptions::SlotsDescriptions::CardData& cardData) {
    Wire();
    id = cardId;
    if (engine::Image* image = cardImage.Get()) {
        image->SetSprite(cardData.Sprite.Get());
    }
    if (engine::Text* name = cardNameText.Get()) {
        name->SetText(cardData.Name);
    }
    if (engine::Text* number = cardNumberText.Get()) {
        number->SetText(std::to_string(cardData.Number));
    }
}

void CollectionCard::SetInfoActive(bool active) {
    if (engine::Text* name = cardNameText.Get()) {
        name->GetGameObject().SetActive(active);
    }
    if (engine::Text* number = cardNumberText.Get()) {
        // The number is hidden through its parent, so whatever else sits under that parent goes
        // with it; the name hides only its own object.
        if (engine::Transform* parent = number->GetGameObject().GetTransform().Parent()) {
            parent->GetGameObject().SetActive(active);
        }
    }
}

void CollectionCard::IsUnlocked(bool unlocked) {
    if (engine::Image* image = cardImage.Get()) {
        image->GetGameObject().SetActive(unlocked);
    }
}

bool CollectionCard::IsUnlocked() const {
    const engine::Image* image = cardImage.Get();
    // Reads the object's own flag, so a hidden panel around the card does not make it look locked.
    // A card without a picture counts as locked.
    return image != nullptr && image->GetGameObject().ActiveSelf();
}

}  // namespace Ui::Screens::SlotsRoulette
