/*
 * Builds the card collections from the slots config on the first Show and moves a chosen one
 * between its own place and a zoomed browser. A tap reaches OnCardSelected, which opens or closes;
 * both reparent the collection's cards root and tween its position and scale together with the
 * background's fade. selectedCollection and _isCollectionTransiting tie the steps together: the
 * flag blocks a new zoom until the scale tween completes. Hiding the panel does not undo an open
 * zoom, so the next Show puts the cards back without animation.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/GrandPrixContent.h"

#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Sound/InterfaceSounds.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.h"

namespace Ui::Screens::SlotsRoulette {

namespace {

constexpr const char* ClickSound = "UI/button_click";

}  // namespace

GrandPrixContent::~GrandPrixContent() {
    Unwire();
}

void GrandPrixContent::OnDestroy() {
    Unwire();
}

// Called from both OnDestroy and the destructor; the flag makes the second call do nothing. The
// removed listeners capture this panel, so they must not outlive it.
void GrandPrixContent::Unwire() {
    if (!wired) {
        return;
    }
    wired = false;
    if (engine::Button* close = closeButton.Get()) {
        close->OnClick().RemoveListener(closeListener);
    }
    if (engine::Image* background = browserBackground.Get()) {
        if (auto* button = background->GetGameObject().GetComponent<engine::Button>()) {
            button->OnClick().RemoveListener(backgroundListener);
        }
    }
}

void GrandPrixContent::Wire() {
    if (wired) {
        return;
    }
    // Set before any work, so later Shows neither attach the listeners again nor instantiate a
    // second set of collections.
    wired = true;
    if (engine::Button* close = closeButton.Get()) {
        closeListener = close->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    }
    if (engine::Image* background = browserBackground.Get()) {
        if (auto* button = background->GetGameObject().GetComponent<engine::Button>()) {
            backgroundListener = button->OnClick().AddListener([this] { OnBrowserBackgroundClicked(); });
        }
    }
    const auto service = Game::GameServices::GameServicesHub::SlotsRouletteService();
    const auto config = service ? service->Config() : nullptr;
    const CardsCollection* original = cardsCollectionTemplate.Get();
    engine::RectTransform* root = collectionsRoot.Get();
    if (!config || original == nullptr || root == nullptr) {
        return;
    }
    for (const auto& [weaponId, data] : config->CardsCollections()) {
        // The instance goes under collectionsRoot and is activated explicitly, so the template
        // itself may be kept inactive.
        CardsCollection* collection = engine::Object::Instantiate(original, &root->GetTransform(), false);
        if (collection == nullptr) {
            continue;
        }
        collection->GetGameObject().SetActive(true);
        collection->Setup(weaponId, data);
        // The listener holds a reference, not the raw pointer, and looks it up at each tap, so a
        // tap after the collection is gone is ignored.
        engine::Ref<CardsCollection> ref(collection);
        collection->CardSelected().AddListener([this, ref](CollectionCard* card) {
            if (CardsCollection* c = ref.Get(); c != nullptr && card != nullptr) {
                OnCardSelected(c, card);
            }
        });
        cardsCollections.push_back(ref);
    }
}

void GrandPrixContent::Show() {
    SlotsRouletteContent::Show();
    // Has to come before the loop below, which on the first Show would otherwise find no
    // collections to refresh.
    Wire();
    for (const auto& collection : cardsCollections) {
        if (CardsCollection* c = collection.Get()) {
            c->RefreshCards();
        }
    }
    if (engine::RectTransform* root = collectionsRoot.Get()) {
        engine::Vector2 position = root->AnchoredPosition();
        position.y = 0.0f;
        root->SetAnchoredPosition(position);
    }
    PutBackSelectedCollection();
    if (engine::GameObject* browser = collectionBrowser.Get()) {
        browser->SetActive(false);
    }
}

void GrandPrixContent::PutBackSelectedCollection() {
    CardsCollection* collection = selectedCollection.Get();
    engine::RectTransform* cards = collection != nullptr ? collection->CardsRoot() : nullptr;
    // The pointers were read above, so the state can be cleared here, ahead of the early return;
    // the panel is then ready for a new zoom even when there are no cards to move.
    selectedCollection = nullptr;
    _isCollectionTransiting = false;
    if (cards == nullptr) {
        return;
    }
    // The panel closed with a collection open: its cards go back at once.
    engine::Tweens::KillTarget(&cards->GetTransform());
    if (engine::Image* background = browserBackground.Get()) {
        engine::Tweens::KillTarget(background);
        engine::Color color = background->GetColor();
        color.a = 0.0f;
        background->SetColor(color);
    }
    if (engine::ScrollRect* scroll = horizontalScrollRect.Get()) {
        // Detaches the cards from the scroll view before they are placed, so it no longer treats
        // them as its content.
        scroll->SetContent(nullptr);
    }
    engine::Transform& t = cards->GetTransform();
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    // The stored position is in the scroll root's space, so it is applied while the cards are
    // still under that root and only then is the parent changed.
    t.SetLocalPosition({selectedCardStartPosition.x, selectedCardStartPosition.y, 0.0f});
    t.SetParent(&collection->GetGameObject().GetTransform(), true);
    collection->SetInfosActive(false);
}

void GrandPrixContent::OnCardSelected(CardsCollection* collection, CollectionCard* card) {
    Common::Sound::InterfaceSounds::Current().Play(ClickSound);
    // Compares with the open collection: any card of that one closes it, a card of another one
    // asks to open. The click sounds even if the request is then refused for a running zoom.
    if (collection != selectedCollection.Get()) {
        OpenCollection(*collection, *card);
    } else {
        CloseCollection();
    }
}

void GrandPrixContent::OpenCollection(CardsCollection& collection, CollectionCard& card) {
    engine::RectTransform* scrollRoot = horizontalScrollRoot.Get();
    engine::RectTransform* cards = collection.CardsRoot();
    // Everything is checked before the first change, so a refused call leaves the panel as it was.
    if (_isCollectionTransiting || scrollRoot == nullptr || cards == nullptr) {
        return;
    }
    _isCollectionTransiting = true;
    if (engine::GameObject* browser = collectionBrowser.Get()) {
        browser->SetActive(true);
    }
    selectedCollection = &collection;
    // Taken before the parent changes: the cards' world position expressed in the scroll root's
    // space. CloseCollection later tweens back to this point, still under the scroll root.
    const engine::Vector3 local =
        scrollRoot->GetTransform().InverseTransformPoint(cards->GetTransform().Position());
    selectedCardStartPosition = {local.x, local.y};
    const engine::Rect rect = scrollRoot->GetRect();
    const float cardX = card.GetGameObject().GetTransform().LocalPosition().x;
    cards->GetTransform().SetParent(&scrollRoot->GetTransform(), true);
    collection.SetInfosActive(true);
    // Aims the tapped card, not the row, at the middle of the view. With a rect from x -400 and
    // 800 wide the middle is 0; a card at local x 150 and scale 2.8 gives a target of -420, and
    // -420 + 150 * 2.8 = 0.
    const engine::Vector3 target(rect.x + rect.width / 2.0f - cardX * collectionViewScale,
                                 rect.y + rect.height / 2.0f, 0.0f);
    engine::Transform* t = &cards->GetTransform();
    engine::Tweens::LocalMove(t, target, collectionShowAndHideDuration)->SetEase(engine::Ease::OutSine);
    if (engine::Image* background = browserBackground.Get()) {
        engine::UiTweens::Fade(background, backgroundFadeValue, collectionShowAndHideDuration)
            ->SetEase(engine::Ease::OutSine);
    }
    engine::Ref<engine::RectTransform> cardsRef(cards);
    engine::Tweens::Scale(t, collectionViewScale, collectionShowAndHideDuration)
        ->SetEase(engine::Ease::OutSine)
        ->OnComplete([this, cardsRef] {
            // The scale tween runs as long as the move, so its end marks the end of the zoom. The
            // scroll view gets the cards only now; earlier it could move them against the tweens.
            _isCollectionTransiting = false;
            if (engine::ScrollRect* scroll = horizontalScrollRect.Get()) {
                scroll->SetContent(cardsRef.Get());
            }
        });
}

void GrandPrixContent::CloseCollection() {
    CardsCollection* collection = selectedCollection.Get();
    engine::RectTransform* cards = collection != nullptr ? collection->CardsRoot() : nullptr;
    if (_isCollectionTransiting || cards == nullptr) {
        return;
    }
    _isCollectionTransiting = true;
    if (engine::ScrollRect* scroll = horizontalScrollRect.Get()) {
        // The scroll view lets go first, so that only the tweens move the cards on their way back.
        scroll->SetContent(nullptr);
    }
    engine::Transform* t = &cards->GetTransform();
    engine::Tweens::LocalMove(t, {selectedCardStartPosition.x, selectedCardStartPosition.y, 0.0f},
                              collectionShowAndHideDuration)
        ->SetEase(engine::Ease::InSine);
    if (engine::Image* background = browserBackground.Get()) {
        engine::UiTweens::Fade(background, 0.0f, collectionShowAndHideDuration)
            ->SetEase(engine::Ease::InSine);
    }
    engine::Ref<CardsCollection> collectionRef(collection);
    engine::Tweens::Scale(t, 1.0f, collectionShowAndHideDuration)
        ->SetEase(engine::Ease::InSine)
        ->OnComplete([this, collectionRef] {
            _isCollectionTransiting = false;
            if (CardsCollection* c = collectionRef.Get()) {
                if (engine::RectTransform* root = c->CardsRoot()) {
                    // The cards return to their collection only after the tween, because its end
                    // point is given in the scroll root's space.
                    root->GetTransform().SetParent(&c->GetGameObject().GetTransform(), true);
                }
                c->SetInfosActive(false);
            }
            // Cleared at the end, not at the start: until then a tap on the same collection still
            // leads to CloseCollection, which the flag turns away.
            selectedCollection = nullptr;
            if (engine::GameObject* browser = collectionBrowser.Get()) {
                // Switched off last, so that the background's fade can be seen to its end.
                browser->SetActive(false);
            }
        });
}

void GrandPrixContent::OnBrowserBackgroundClicked() {
    Common::Sound::InterfaceSounds::Current().Play(ClickSound);
    CloseCollection();
}

void GrandPrixContent::OnCloseButtonClicked() {
    Common::Sound::InterfaceSounds::Current().Play(ClickSound);
    Hide(SlotsRouletteContentType::SlotsMachine);
}

}  // namespace Ui::Screens::SlotsRoulette
