/*
 * Declares the grand prix panel: scene references and zoom settings that are set from outside, and
 * private state for the zoom in progress. Show is the entry point and does the wiring, so the list
 * of collections is empty before it. Afterwards the card taps, the background and the close button
 * drive the panel through the public handlers.
 */
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/CardsCollection.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteContent.h"

namespace Ui::Screens::SlotsRoulette {

// The grand prix panel: every slot-machine weapon's card collection; a tap on a card zooms its
// collection into a horizontal browser (names and numbers shown), another tap or the dimmed
// background zooms it back. Taps during the 0.35 s zoom do nothing.
class GrandPrixContent final : public engine::ComponentT<GrandPrixContent, SlotsRouletteContent> {
public:
    GrandPrixContent() = default;
    // Copies references and settings only. Built collections, the selection and the listeners stay
    // with the original, so a copy wires itself at its own first Show.
    GrandPrixContent(const GrandPrixContent& other)
        : ComponentT(other),
          closeButton(other.closeButton),
          collectionsRoot(other.collectionsRoot),
          cardsCollectionTemplate(other.cardsCollectionTemplate),
          horizontalScrollRoot(other.horizontalScrollRoot),
          horizontalScrollRect(other.horizontalScrollRect),
          collectionBrowser(other.collectionBrowser),
          browserBackground(other.browserBackground),
          collectionShowAndHideDuration(other.collectionShowAndHideDuration),
          collectionViewScale(other.collectionViewScale),
          backgroundFadeValue(other.backgroundFadeValue) {}
    ~GrandPrixContent() override;

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> collectionsRoot;
    engine::Ref<CardsCollection> cardsCollectionTemplate;
    engine::Ref<engine::RectTransform> horizontalScrollRoot;
    engine::Ref<engine::ScrollRect> horizontalScrollRect;
    engine::Ref<engine::GameObject> collectionBrowser;
    engine::Ref<engine::Image> browserBackground;
    // Shared by the move, the scale and the fade, so that they end together.
    float collectionShowAndHideDuration = 0.35f;
    // Enters both the scale tween and the target position; the two must agree or the tapped card
    // misses the middle.
    float collectionViewScale = 2.8f;
    // The background's alpha while a collection is open; closing fades it to 0.
    float backgroundFadeValue = 0.5f;

    void Show() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(closeButton, collectionsRoot, cardsCollectionTemplate, horizontalScrollRoot,
             horizontalScrollRect, collectionBrowser, browserBackground, cardsCollections,
             selectedCollection);
    }

    void OnCardSelected(CardsCollection* collection, CollectionCard* card);
    // The browser background's tap.
    void OnBrowserBackgroundClicked();
    void OnCloseButtonClicked();

    const std::vector<engine::Ref<CardsCollection>>& CardsCollections() const { return cardsCollections; }
    // Stays set during the closing zoom and becomes null when that completes.
    CardsCollection* SelectedCollection() const { return selectedCollection.Get(); }
    bool isCollectionTransiting() const { return _isCollectionTransiting; }

private:
    void Wire();
    void Unwire();
    void OpenCollection(CardsCollection& collection, CollectionCard& card);
    void CloseCollection();
    // Undoes an open or half-finished zoom at once; harmless when nothing is selected.
    void PutBackSelectedCollection();

    std::vector<engine::Ref<CardsCollection>> cardsCollections;
    engine::Ref<CardsCollection> selectedCollection;
    // Where the cards root stood before the zoom, in horizontalScrollRoot's space; despite the
    // name it is not the tapped card's position. Meaningful only while a collection is selected.
    engine::Vector2 selectedCardStartPosition;
    // True from the start of a zoom in either direction until its scale tween completes or
    // PutBackSelectedCollection cuts it short.
    bool _isCollectionTransiting = false;
    bool wired = false;
    engine::BoundEvent<>::Listener closeListener;
    engine::BoundEvent<>::Listener backgroundListener;
};

}  // namespace Ui::Screens::SlotsRoulette
