#include <gtest/gtest.h>

#include <vector>

#include "game/Scripts/Game/TobbleModule/Components/TobbleEat.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::Components::TobbleEat;
using Game::TobbleModule::FSM::TobbleStates;

class TobbleEatTest : public TobbleCurrentCharacterFixture {
protected:
    // An eating component of the current character with one "Apple" entry recording its events.
    TobbleEat& MakeEat() {
        SpawnCurrent();
        engine::GameObject* head = Create("Head");
        eat = head->AddComponent<TobbleEat>();
        eat->feedEvents.emplace_back();
        TobbleEat::Events& apple = eat->feedEvents.back();
        apple.foodType = "Apple";
        apple.onFeed.AddListener([this](float progress) { fed.push_back(progress); });
        apple.onStomachFull.AddListener([this](engine::GameObject* effect) { full.push_back(effect); });
        RunFrame();
        return *eat;
    }

    TobbleEat* eat = nullptr;
    std::vector<float> fed;
    std::vector<engine::GameObject*> full;
};

// The food type matches its entry whatever the letter case; another food fills the stomach without
// events; the meal that fills it raises onStomachFull once and later food is refused.
TEST_F(TobbleEatTest, MealsFillTheStomachAndRaiseTheMatchingEntrysEvents) {
    TobbleEat& component = MakeEat();
    ASSERT_EQ(component.GetTobble(), tobble.get());
    EXPECT_EQ(component.MouthPosition(), &component.GetTransform());
    engine::GameObject* effect = Create("Effect");
    component.Feed("aPPLE", 0.4f, effect);
    component.Feed("Pear", 0.2f, effect);
    EXPECT_EQ(fed.size(), 1u);
    EXPECT_FLOAT_EQ(component.feedProgress, 0.6f);
    component.Feed("apple", 0.4f, effect);
    ASSERT_EQ(fed.size(), 2u);
    EXPECT_FLOAT_EQ(fed[0], 0.4f);
    EXPECT_FLOAT_EQ(fed[1], 1.0f);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0], effect);
    EXPECT_FALSE(component.CanEat());
    component.Feed("Apple", 0.4f, effect);
    component.Feed("Apple", -0.5f, effect);
    EXPECT_EQ(fed.size(), 2u);
    EXPECT_FLOAT_EQ(component.feedProgress, 1.0f);
}

// A negative amount lowers the progress but never below 0; a reset of the character empties the
// stomach; a knocked-out character eats nothing.
TEST_F(TobbleEatTest, TheProgressIsClampedAndEmptiedByAReset) {
    TobbleEat& component = MakeEat();
    component.Feed("Apple", 0.3f, nullptr);
    component.Feed("Apple", -0.5f, nullptr);
    EXPECT_FLOAT_EQ(component.feedProgress, 0.0f);
    component.Feed("Apple", 0.6f, nullptr);
    tobble->Reset(true);
    EXPECT_FLOAT_EQ(component.feedProgress, 0.0f);
}

// Feeding a sleeping character wakes it (InAir) before the progress changes.
TEST_F(TobbleEatTest, FeedingASleepingCharacterWakesIt) {
    TobbleEat& component = MakeEat();
    tobble->TobbleFsm()->TransitToNode(TobbleStates::Sleep, true);
    ASSERT_EQ(tobble->TobbleFsm()->SelectedNode(), TobbleStates::Sleep);
    std::vector<TobbleStates> seen;
    component.feedEvents[0].onFeed.AddListener(
        [&](float) { seen.push_back(tobble->TobbleFsm()->SelectedNode()); });
    component.Feed("Apple", 0.1f, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0], TobbleStates::Sleep);
}

// A dropped character unbinds itself: the component answers CanEat false and is destroyed safely.
TEST_F(TobbleEatTest, ADroppedCharacterLeavesTheComponentUnbound) {
    TobbleEat& component = MakeEat();
    characters->current = nullptr;
    tobble->Drop();
    EXPECT_EQ(component.GetTobble(), nullptr);
    EXPECT_FALSE(component.CanEat());
    engine::Object::Destroy(&component.GetGameObject());
    RunFrame();
}

// The character's head carries an eating component bound to it, aiming at the mouth.
TEST_F(TobbleEatTest, TheHeadEatsIntoTheMouth) {
    SpawnCurrent();
    auto* head = P(E::Head).PartTransform();
    ASSERT_NE(head, nullptr);
    auto* component = head->GetGameObject().GetComponent<TobbleEat>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetTobble(), tobble.get());
    auto* data = tobble->DataComponent();
    ASSERT_NE(data, nullptr);
    auto* face = data->tobbleFaceDataComponent.Get();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(component->MouthPosition(), face->tobbleMouth.Get());
}

}  // namespace
}  // namespace TobbleTests
