#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/Scripts/Ui/Components/CoinCounter.h"
#include "tests/game/Scripts/Ui/UiWindowFixture.h"

namespace UiTests {
namespace {

using Ui::Components::CoinCounter;

// A counter whose digit pairs rest at height 0 and wait at height 60 (x = 50 per place).
class CoinCounterTest : public UiWindowTest {
protected:
    void SetUp() override {
        UiWindowTest::SetUp();
        engine::GameObject* root = Create("Counter", &UiCanvasRect()->GetTransform());
        root->AddComponent<engine::RectTransform>();
        long long place = 1;
        for (int i = 0; i < CoinCounter::MaxRank; ++i, place *= 10) {
            for (const char* suffix : {"", "_1"}) {
                engine::GameObject* digit =
                    Create("~CurrencyText" + std::to_string(place) + suffix, &root->GetTransform());
                auto* rect = digit->AddComponent<engine::RectTransform>();
                rect->SetAnchoredPosition({-50.0f * static_cast<float>(i), suffix[0] == '\0' ? 0.0f : 60.0f});
                digit->AddComponent<engine::Text>();
            }
        }
        counter = std::make_unique<CoinCounter>(root);
        counter->Create();
    }
    void TearDown() override {
        counter->Drop();
        counter.reset();
        UiWindowTest::TearDown();
    }

    // The digits in view, most significant first, of the active places ("" when none).
    std::string Shown() const {
        std::string digits;
        for (int i = CoinCounter::MaxRank - 1; i >= 0; --i) {
            if (On(counter->MainText(i))) {
                digits += counter->DigitInView(i);
            }
        }
        return digits;
    }
    static bool On(const engine::Text* text) { return text != nullptr && text->GetGameObject().ActiveSelf(); }
    static float Height(const engine::Text* text) {
        const engine::RectTransform* rect =
            text != nullptr ? text->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
        return rect != nullptr ? rect->AnchoredPosition().y : -1000.0f;
    }
    // Shows the amount without a roll and makes it the amount the next roll starts from.
    void StartAt(float amount) {
        counter->Initialize(amount);
        counter->Animate(amount);
        ASSERT_FALSE(counter->IsRolling());
    }

    std::unique_ptr<CoinCounter> counter;
};

TEST_F(CoinCounterTest, ZeroShowsTheUnitsDigitOnly) {
    StartAt(0.0f);
    EXPECT_EQ(Shown(), "0");
    EXPECT_TRUE(counter->RankValues().empty());
    EXPECT_FALSE(On(counter->MainText(1)));
}

TEST_F(CoinCounterTest, RollsWithCarriesInBothDirections) {
    // 9 -> 10: the units roll 9 -> 0 upward over 1 s and the wrap starts the tens at once.
    StartAt(9.0f);
    counter->Animate(10.0f);
    Wait(0.5);
    EXPECT_NEAR(Height(counter->MainText(0)), -30.0f, 1.0f) << "the digit in view leaves downward";
    EXPECT_NEAR(Height(counter->ClonedText(0)), 30.0f, 1.0f) << "the next one enters from above";
    EXPECT_NEAR(Height(counter->MainText(1)), -30.0f, 1.0f) << "the carry rolls at the same time";
    Wait(1.6);
    EXPECT_EQ(Shown(), "10");
    EXPECT_FALSE(counter->IsRolling());

    // 10 -> 9: downward; the tens place goes with the digit.
    counter->Animate(9.0f);
    Wait(0.5);
    EXPECT_NEAR(Height(counter->ClonedText(0)), 30.0f, 1.0f) << "the digit in view leaves upward";
    Wait(0.6);
    EXPECT_EQ(Shown(), "9");
}

TEST_F(CoinCounterTest, StepTimeFollowsTheChangeAtEachPlace) {
    // +50: the tens step every 0.2 s (countValues 5), from the empty place through 0 to 5.
    StartAt(5.0f);
    counter->Animate(55.0f);
    Wait(0.25);
    EXPECT_EQ(counter->DigitInView(1), "0");
    Wait(0.9);
    EXPECT_TRUE(counter->IsRolling());
    Wait(0.15);
    EXPECT_FALSE(counter->IsRolling());
    EXPECT_EQ(Shown(), "55");
}

TEST_F(CoinCounterTest, ANewAmountDuringARollEndsOnTheLatest) {
    StartAt(0.0f);
    counter->Animate(5.0f);
    Wait(0.3);
    counter->Animate(12.0f);
    EXPECT_EQ(counter->CurrentAmount(), 12);
    Wait(6.0);
    EXPECT_FALSE(counter->IsRolling());
    EXPECT_EQ(Shown(), "12");
}

TEST_F(CoinCounterTest, AmountsAboveSevenPlacesShowTheLargestItCan) {
    counter->Initialize(12345678.0f);
    EXPECT_EQ(Shown(), "9999999");
    counter->Animate(12345678.0f);
    EXPECT_EQ(counter->CurrentAmount(), CoinCounter::MaxAmount);
}

}  // namespace
}  // namespace UiTests
