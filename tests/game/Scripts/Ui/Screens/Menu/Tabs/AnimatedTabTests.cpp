/*
 * Exercises a strip of animated cards: where the cards land, how the total width follows additions
 * and removals, and how the cards slide in and out. The fixture builds a bare content rectangle
 * and an inactive card template, Fill turns a list of widths into cards, and the tests read back
 * positions, widths and activation times. Each strip is created before it is filled and dropped
 * before another takes over the same content.
 */
#include "game/Scripts/Ui/Screens/Menu/Tabs/AnimatedTab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/Scripts/Ui/Screens/Menu/MenuFixture.h"

namespace MenuTests {
namespace {

using Ui::Screens::Menu::Tabs::AnimatedTab;

class PlainCard final : public Ui::Screens::Menu::Cards::AnimatedCard {
public:
    PlainCard(engine::GameObject* templateObject, engine::RectTransform* parent)
        : AnimatedCard(templateObject, parent, WindowType::Menu) {}
};

class Strip final : public AnimatedTab {
public:
    explicit Strip(engine::GameObject* element) : AnimatedTab(element) {}
    std::string Name() const override { return "STRIP"; }
    bool IsEqual(const ITab&) const override { return false; }
    std::string TypeName() const override { return "Strip"; }
};

class AnimatedTabTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        content = engine::GameObject::Create("Content", &canvasRect->GetTransform());
        auto* rect = content->AddComponent<engine::RectTransform>();
        // Both x anchors are 0, so the content's width is exactly the x of its size delta,
        // whatever the canvas measures; the y anchors of 0 and 1 stretch its height with the
        // parent.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetSizeDelta({1080.0f, 0.0f});
        cardTemplate = Create("CardTemplate");
        auto* card = cardTemplate->AddComponent<engine::RectTransform>();
        card->SetAnchorMin({0.0f, 0.5f});
        card->SetAnchorMax({0.0f, 0.5f});
        card->SetSizeDelta({200.0f, 300.0f});
        cardTemplate->SetActive(false);
        strip = std::make_shared<Strip>(content);
        strip->Create();
    }

    void TearDown() override {
        strip->Drop();
        strip.reset();
        MenuFixture::TearDown();
    }

    // Cards of the widths added one after another at the end of the strip.
    void Fill(const std::vector<float>& widths) {
        for (const float width : widths) {
            auto card =
                std::make_shared<PlainCard>(cardTemplate, content->GetComponent<engine::RectTransform>());
            card->Create();
            // The width must be in place before AddCard, since the strip's positions and total are
            // worked out from it.
            card->rectangle()->SetSizeDelta({width, 300.0f});
            card->SetActive(false);
            strip->AddCard(card, static_cast<int>(strip->Cards().size()));
        }
    }

    std::vector<float> Positions() const {
        std::vector<float> x;
        for (const auto& card : strip->Cards()) {
            x.push_back(card->rectangle()->AnchoredPosition().x);
        }
        return x;
    }

    engine::GameObject* content = nullptr;
    engine::GameObject* cardTemplate = nullptr;
    std::shared_ptr<Strip> strip;
};

struct Layout {
    const char* name;
    std::vector<float> widths;
    int removed;  // -1: none
    std::vector<float> positions;
    float total;
};

// Where the cards land (from their template's place, x = 0), the laid-out width, and what a removal
// leaves: the cards after the removed one close the gap.
TEST_F(AnimatedTabTest, StripLayoutAndRemoval) {
    // A position is a card's centre; the strip starts with a margin of 20 and has gaps of 25. A
    // first card of 300 is centred at 20 + 150 = 170, the next of 200 at 20 + 300 + 25 + 100 =
    // 445, and the total is 545. Four cards of 200 make 895: removing the first takes off 200 and
    // the margin, leaving 675, while removing the second or the last takes off 200 and a gap,
    // leaving 670.
    const Layout rows[] = {
        {"three cards of 200", {200, 200, 200}, -1, {120, 345, 570}, 670},
        {"the first of four removed", {200, 200, 200, 200}, 0, {120, 345, 570}, 675},
        {"a middle card removed", {200, 200, 200, 200}, 1, {120, 345, 570}, 670},
        {"the last card removed", {200, 200, 200, 200}, 3, {120, 345, 570}, 670},
        {"a lone card removed", {200}, 0, {}, 0},
        {"a wide first card", {300, 200}, -1, {170, 445}, 545},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        strip->Drop();
        strip = std::make_shared<Strip>(content);
        strip->Create();
        Fill(row.widths);
        if (row.removed >= 0) {
            // Holding the pointer keeps the card alive after its removal, so it can still be
            // searched for and then dropped.
            const auto gone = strip->Cards()[static_cast<std::size_t>(row.removed)];
            strip->RemoveCard(row.removed);
            EXPECT_EQ(std::find(strip->Cards().begin(), strip->Cards().end(), gone), strip->Cards().end());
            gone->Drop();
        }
        EXPECT_EQ(Positions(), row.positions);
        EXPECT_FLOAT_EQ(strip->TotalWidthX(), row.total);
        strip->RecalculateContentSize();
        // The content is 100 wider than the laid-out cards: a total of 670 gives 770.
        EXPECT_FLOAT_EQ(content->GetComponent<engine::RectTransform>()->Width(), row.total + 100.0f);
    }
    // The removal of the offer card at 0 from four cards of 200 lowers the width by 220.
    strip->Drop();
    strip = std::make_shared<Strip>(content);
    strip->Create();
    Fill({200, 200, 200, 200});
    EXPECT_FLOAT_EQ(strip->TotalWidthX(), 895.0f);
    strip->RemoveCard(0);
    EXPECT_FLOAT_EQ(strip->TotalWidthX(), 675.0f);
    strip->RemoveCard(7);
    EXPECT_EQ(strip->Cards().size(), 3u) << "an index outside the strip is ignored";
}

// Five cards slide in one after another, 0.05 s apart, each appearing as its slide starts; the whole
// slide ends 0.1 s after the last start. Sliding out makes them inactive again.
TEST_F(AnimatedTabTest, CardsSlideInStaggered) {
    Fill({200, 200, 200, 200, 200});
    // -1 marks a card that has not appeared yet. Only the first activation is recorded, and a card
    // that never appears keeps -1 and fails the time check below.
    std::vector<double> appeared(5, -1.0);
    const double start = engine::Time::UnscaledTimeAsDouble();
    for (std::size_t i = 0; i < 5; ++i) {
        strip->Cards()[i]->WindowActivated().Add([&appeared, i, start](bool active) {
            if (active && appeared[i] < 0.0) {
                appeared[i] = engine::Time::UnscaledTimeAsDouble() - start;
            }
        });
    }
    const float restingY = strip->Cards()[0]->rectangle()->AnchoredPosition().y;
    auto slide = strip->FadeIn();
    slide->Run();
    // The slides start at 0, 0.05, 0.10, 0.15 and 0.20 s and the last ends at 0.30 s, so 0.26 s
    // falls inside the last slide and 0.36 s after it.
    Run(0.26);
    EXPECT_FALSE(slide->isDone());
    Run(0.1);
    EXPECT_TRUE(slide->isDone());
    for (std::size_t i = 0; i < 5; ++i) {
        // The tolerance allows for times that fall on frames, yet stays below the 0.05 s spacing,
        // so a card starting in its neighbour's slot fails.
        EXPECT_NEAR(appeared[i], 0.05 * static_cast<double>(i), 0.035) << i;
        EXPECT_NEAR(strip->Cards()[i]->rectangle()->AnchoredPosition().y, restingY, 1e-3f);
    }
    auto out = strip->FadeOut();
    out->Run();
    Run(0.4);
    EXPECT_TRUE(out->isDone());
    for (const auto& card : strip->Cards()) {
        EXPECT_FALSE(Shown(*card));
    }
}

}  // namespace
}  // namespace MenuTests
