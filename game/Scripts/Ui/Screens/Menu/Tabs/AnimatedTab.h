#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"
#include "game/Scripts/Ui/Screens/Menu/ITab.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Screens::Menu::Tabs {

// A horizontal strip of cards inside one of the menu's content elements (never destroyed with the
// tab). Cards are laid out left to right: 20 before the first, 25 between two, 100 after the last;
// they slide in and out one after another, 0.05 s apart.
class AnimatedTab : public UiManager::EffectGuiBehaviour, public ITab {
public:
    static constexpr float FadeCardsDelay = 0.05f;
    static constexpr float CardsOffsetX = 25.0f;
    static constexpr float BeginningOffset = 20.0f;
    static constexpr float LastOffset = 100.0f;

    // Cancels the slide, drops every card in list order and forgets them; once only.
    void Drop() override;

    // A composite of every card's slide, card i after i x 0.05 s; not started.
    Basement::ZuvekFramework::Futures::IFuturePtr FadeIn() override;
    Basement::ZuvekFramework::Futures::IFuturePtr FadeOut() override;

    // Inserts the card at the index and moves it (and the cards after it) into place.
    void AddCard(std::shared_ptr<Cards::AnimatedCard> card, int index);
    // Takes the card at the index out of the strip (it is not dropped) and closes the gap; an index
    // outside the strip is logged and ignored.
    void RemoveCard(int index);
    // The element's width becomes the cards' laid-out width + 100; its height is kept.
    void RecalculateContentSize();

    float TotalWidthX() const { return totalWidthX; }
    const std::vector<std::shared_ptr<Cards::AnimatedCard>>& Cards() const { return cards; }
    bool IsDropped() const { return tabDropped; }

protected:
    explicit AnimatedTab(engine::GameObject* element);

    using OfferCardMaker =
        std::function<std::shared_ptr<Cards::AnimatedCard>(Game::BusinessLogic::Models::OfferType)>;

    // Follows the offer a strip shows: when it is not shownType any more, drops the offer card (taking
    // it out of the strip) and makes the new one with make (not created). True when an offer card
    // exists now.
    bool FollowOffer(Game::BusinessLogic::Models::OfferType offer,
                     Game::BusinessLogic::Models::OfferType& shownType,
                     std::shared_ptr<Cards::AnimatedCard>& card, const OfferCardMaker& make);
    // Puts the offer card first in the strip: created and shown at once, without sliding.
    void ShowOfferCardFirst(const std::shared_ptr<Cards::AnimatedCard>& card);

private:
    Basement::ZuvekFramework::Futures::IFuturePtr Slide(bool in);
    void DropOfferCard(std::shared_ptr<Cards::AnimatedCard>& card);

    float totalWidthX = 0.0f;
    Basement::ZuvekFramework::Futures::IFuturePtr fadeFuture;
    std::vector<std::shared_ptr<Cards::AnimatedCard>> cards;
    bool tabDropped = false;
};

}  // namespace Ui::Screens::Menu::Tabs
