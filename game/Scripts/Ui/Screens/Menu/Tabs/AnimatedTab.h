#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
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

private:
    Basement::ZuvekFramework::Futures::IFuturePtr Slide(bool in);

    float totalWidthX = 0.0f;
    Basement::ZuvekFramework::Futures::IFuturePtr fadeFuture;
    std::vector<std::shared_ptr<Cards::AnimatedCard>> cards;
    bool tabDropped = false;
};

}  // namespace Ui::Screens::Menu::Tabs
