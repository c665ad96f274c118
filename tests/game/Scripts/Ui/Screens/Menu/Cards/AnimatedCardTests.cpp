#include "tests/game/Scripts/Ui/Screens/Menu/Cards/MenuCardsFixture.h"

#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/PremiumOfferCard.h"

namespace MenuCardsTests {
namespace {

namespace C = ::Ui::Screens::Menu::Cards;

class AnimatedCardTest : public MenuCardsFixture {
protected:
    // A camera whose view is 2 x halfWidth world units wide, centred at x = 0 (the overlay canvas is in
    // pixels, its centre at 0; the strip's left edge is at -540).
    engine::Camera* EdgeCamera(float halfWidth) {
        engine::GameObject* object = Create("EdgeCamera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        camera->SetAspect(halfWidth / 5.0f);
        scenes->camera = camera;
        return camera;
    }
    std::shared_ptr<C::PremiumOfferCard> CardAt(float x, bool first = false, bool last = false) {
        auto card = Make<C::PremiumOfferCard>("PremiumOfferCard", [first, last](C::PremiumOfferCard& c) {
            c.IsFirst = first;
            c.IsLast = last;
        });
        card->rectangle()->SetAnchoredPosition({x, 0.0f});
        return card;
    }
};

TEST_F(AnimatedCardTest, CardsSlideUpIntoPlaceAppearingAtTheirStartAndDownOutOfSight) {
    auto card = Make<C::PremiumOfferCard>("PremiumOfferCard");
    card->SetActive(false);
    engine::RectTransform* rect = card->rectangle();
    const engine::Vector2 home = rect->AnchoredPosition();
    auto slide = card->FadeIn(0.05f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, home.y - 600.0f);  // moved down at once
    slide->Run();
    RunFrame();
    EXPECT_FALSE(IsActive(*card));  // still waiting
    Run(0.06);
    EXPECT_TRUE(IsActive(*card));
    Run(0.12);
    EXPECT_TRUE(slide->isDone());
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, home.y);
    auto away = card->FadeOut(0.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, home.y);  // not started
    away->Run();
    Run(0.05);
    EXPECT_TRUE(IsActive(*card));
    Run(0.1);
    EXPECT_TRUE(away->isDone());
    EXPECT_FALSE(IsActive(*card));
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, home.y - 600.0f);
}

TEST_F(AnimatedCardTest, ADroppedCardCancelsItsSlide) {
    auto card = Make<C::PremiumOfferCard>("PremiumOfferCard");
    auto slide = card->FadeIn(0.5f);
    slide->Run();
    card->Drop();
    EXPECT_TRUE(slide->isCancelled());
    Run(0.7);
}

// "UI/scroll" once per crossing of a side edge, never for the first and last cards; cards are checked
// from their creation, so one that starts outside ticks on the first pass.
TEST_F(AnimatedCardTest, CrossingAScreenEdgeTicksOncePerCrossingExceptForTheEnds) {
    EdgeCamera(540.0f);
    auto inside = CardAt(540.0f);
    auto outside = CardAt(1500.0f);
    auto first = CardAt(1500.0f, true);
    auto last = CardAt(1500.0f, false, true);
    RunFrame();
    EXPECT_EQ(SoundCount("UI/scroll"), 1);  // the middle card that starts outside
    EXPECT_TRUE(outside->IsOutsidePosition());
    EXPECT_TRUE(first->IsOutsidePosition());
    RunFrames(3);
    EXPECT_EQ(SoundCount("UI/scroll"), 1);
    for (auto* card : {inside.get(), first.get(), last.get(), outside.get()}) {
        card->rectangle()->SetAnchoredPosition({-1000.0f, 0.0f});
    }
    RunFrame();
    EXPECT_EQ(SoundCount("UI/scroll"),
              2);  // only "inside" crossed; "outside" went from one side to the other
    outside->rectangle()->SetAnchoredPosition({540.0f, 0.0f});
    RunFrame();
    EXPECT_EQ(SoundCount("UI/scroll"), 3);
}

TEST_F(AnimatedCardTest, TheAlertPlaysNoMoneyAndShakesBackToItsPlace) {
    auto card = CardAt(300.0f);
    const float home = card->sceneObject()->GetTransform().Position().x;
    auto shake = card->AlertCard();
    EXPECT_EQ(SoundCount("UI/NoMoney"), 1);
    shake->Run();
    RunFrames(2);
    Run(0.2);
    EXPECT_TRUE(shake->isDone());
    EXPECT_FLOAT_EQ(card->sceneObject()->GetTransform().Position().x, home);
}

}  // namespace
}  // namespace MenuCardsTests
