/*
 * Lays out a tab's cards in one horizontal strip, slides them in or out one after another, and
 * swaps a special-offer card in and out of it. The card list and a running total width are shared
 * state: adding or removing a card updates both and shifts its neighbours, but the content
 * rectangle is resized only by RecalculateContentSize, so that call has to follow a batch of
 * changes. The offer methods make it themselves.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"

namespace Ui::Screens::Menu::Tabs {

using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Util::CompositeFuture;

namespace {

float WidthOf(const Cards::AnimatedCard& card) {
    const engine::RectTransform* rect = card.rectangle();
    return rect != nullptr ? rect->Width() : 0.0f;
}

// The shift is relative to where the card stands, so a negative x moves it left; a card without a
// rectangle is skipped.
void MoveRight(const Cards::AnimatedCard& card, float x) {
    if (engine::RectTransform* rect = card.rectangle()) {
        const engine::Vector2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x + x, at.y});
    }
}

}  // namespace

AnimatedTab::AnimatedTab(engine::GameObject* element)
    : EffectGuiBehaviour(element, UiManager::WindowType::Menu) {}

// An index equal to the card count appends; a null card is ignored, and an index out of range is
// logged and changes nothing.
void AnimatedTab::AddCard(std::shared_ptr<Cards::AnimatedCard> card, int index) {
    if (!card) {
        return;
    }
    const int size = static_cast<int>(cards.size());
    if (index < 0 || index > size) {
        engine::Log::Error("[AnimatedTab] no place " + std::to_string(index) + " in a strip of " +
                           std::to_string(size));
        return;
    }
    cards.insert(cards.begin() + index, card);
    const float width = WidthOf(*card);
    totalWidthX += (index == 0 ? BeginningOffset : CardsOffsetX) + width;
    // Its left edge follows the cards before it (with cards of one width: 20 + (width + 25) x index).
    float left = BeginningOffset;
    for (int i = 0; i < index; ++i) {
        left += WidthOf(*cards[static_cast<std::size_t>(i)]) + CardsOffsetX;
    }
    // Half the width is added because the shift places the card's centre, assuming it starts at x
    // = 0. With cards 100 wide, index 2 gives a left edge of 20 + 2 x 125 = 270 and a shift of
    // 320.
    MoveRight(*card, left + width / 2.0f);
    // The cards after it make room for it (the mirror of RemoveCard).
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < cards.size(); ++i) {
        MoveRight(*cards[i], width + CardsOffsetX);
    }
}

void AnimatedTab::RemoveCard(int index) {
    const int size = static_cast<int>(cards.size());
    if (index < 0 || index >= size) {
        engine::Log::Error("[AnimatedTab] no card " + std::to_string(index) + " to remove in a strip of " +
                           std::to_string(size));
        return;
    }
    const auto removed = cards[static_cast<std::size_t>(index)];
    const float width = WidthOf(*removed);
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < cards.size(); ++i) {
        MoveRight(*cards[i], -(width + CardsOffsetX));
    }
    totalWidthX -= (index == 0 ? BeginningOffset : CardsOffsetX) + width;
    cards.erase(cards.begin() + index);
}

void AnimatedTab::RecalculateContentSize() {
    if (engine::RectTransform* rect = rectangle()) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, totalWidthX + LastOffset);
    }
}

// A slide still running is cancelled first, so two never move the same cards. The delay grows with
// the index: the first card starts at once, the third after twice FadeCardsDelay.
IFuturePtr AnimatedTab::Slide(bool in) {
    if (fadeFuture) {
        fadeFuture->Cancel();
    }
    auto composite = std::make_shared<CompositeFuture>();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const float delay = static_cast<float>(i) * FadeCardsDelay;
        composite->AddFuture(in ? cards[i]->FadeIn(delay) : cards[i]->FadeOut(delay));
    }
    fadeFuture = composite;
    return composite;
}

IFuturePtr AnimatedTab::FadeIn() {
    return Slide(true);
}

IFuturePtr AnimatedTab::FadeOut() {
    return Slide(false);
}

void AnimatedTab::Drop() {
    if (tabDropped) {
        return;
    }
    tabDropped = true;
    if (fadeFuture) {
        fadeFuture->Cancel();
        fadeFuture.reset();
    }
    totalWidthX = 0.0f;
    // The list is emptied before the cards are dropped, so nothing reached from a card's Drop
    // finds it still in the strip.
    const auto dropped = std::move(cards);
    cards.clear();
    for (const auto& card : dropped) {
        card->Drop();
    }
    EffectGuiBehaviour::Drop();
}

// True means a new card is ready to be shown. False means either the offer is unchanged or the
// maker returned null; in the latter case the old card is already gone, and the same offer is not
// tried again.
bool AnimatedTab::FollowOffer(Game::BusinessLogic::Models::OfferType offer,
                              Game::BusinessLogic::Models::OfferType& shownType,
                              std::shared_ptr<Cards::AnimatedCard>& card, const OfferCardMaker& make) {
    if (offer == shownType) {
        return false;
    }
    shownType = offer;
    DropOfferCard(card);
    card = make(offer);
    return card != nullptr;
}

// The card must not be null. Create runs before AddCard, which reads the card's width to place it
// and move the others.
void AnimatedTab::ShowOfferCardFirst(const std::shared_ptr<Cards::AnimatedCard>& card) {
    card->Create();
    card->IsFirst = true;
    AddCard(card, 0);
    RecalculateContentSize();
}

void AnimatedTab::DropOfferCard(std::shared_ptr<Cards::AnimatedCard>& card) {
    if (!card) {
        return;
    }
    // The local copy keeps the card alive through the search and Drop while the caller's pointer
    // is already empty.
    const auto old = std::move(card);
    card.reset();
    const auto found = std::find(cards.begin(), cards.end(), old);
    old->Drop();
    if (found != cards.end()) {
        RemoveCard(static_cast<int>(found - cards.begin()));
    }
    RecalculateContentSize();
}

}  // namespace Ui::Screens::Menu::Tabs
