/*
 * Checks how the cross-promotion A/B settings get their values: from the constructors, and from a
 * JSON document that the binding writes over an existing object. Fill parses a text and hands it
 * to AbTestDataBinding, which needs the record type bound first, so SetUp binds it. The tests then
 * read the getters to tell apart a key that is absent, one that is null, one that converts and one
 * that does not. The last test leaves JSON out and looks at the placement map the constructors
 * build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/CrossPromoAbTestData.h"

namespace {

using Modules::CrossPromo::CrossPromoAbTestData;
using Modules::CrossPromo::Placement;

class CrossPromoAbTestDataTest : public ::testing::Test {
protected:
    // Runs before each test, so the same record type is bound again several times in one run of
    // the program.
    void SetUp() override { AbTest::AbTestDataBinding::BindRecord<CrossPromoAbTestData>(); }
    static void Fill(CrossPromoAbTestData& data, const char* json) {
        AbTest::AbTestDataBinding::Fill(data, engine::Json::parse(json));
    }
};

TEST_F(CrossPromoAbTestDataTest, AnEmptyConfigurationKeepsEveryDefault) {
    CrossPromoAbTestData data;
    // The empty document names no member, so what is read below is what the constructor set; Fill
    // must not reset a member whose key is absent.
    Fill(data, "{}");
    EXPECT_EQ(data.xPromoIntersititalPresentationOffset(), 4);
    EXPECT_EQ(data.xPromoInterstitialMaxPerDay(), 3);
    EXPECT_EQ(data.xPromoFirstInterstitialShowNumber(), 4);
    EXPECT_FLOAT_EQ(data.xPromoInterstitialSkipButtonShowDelay(), 4.0F);
    EXPECT_FLOAT_EQ(data.xPromoInterstitialCloseButtonShowDelay(), 2.0F);
    EXPECT_TRUE(data.xPromoInterstitialCloseOnCLick());
    EXPECT_FALSE(data.xPromoInGameCloseOnClick());
    EXPECT_TRUE(data.isCampaignsCheckIgnored());
    EXPECT_TRUE(data.campaigns().empty());
    EXPECT_EQ(data.xPromoInterstitialAppNameColor(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(data.xPromoInterstitialBackgroundColor(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(data.xPromoInGamePlacement(), Placement::MainMenu);
    EXPECT_EQ(data.xPromoInGameText(), "OUR OTHER GAMES");
    EXPECT_TRUE(std::isinf(data.xPromoInGamePosition().x));
    // An ASSERT, because the at() below throws when the MainMenu entry is missing.
    ASSERT_EQ(data.crossPromoInGameSettings().size(), 1u);
    const auto& menu = data.crossPromoInGameSettings().at(Placement::MainMenu);
    EXPECT_EQ(menu.headerColor, "#00000000");
    EXPECT_EQ(menu.footerColor, "#00000000");
    EXPECT_EQ(menu.buttonColor, "#FFF");
    EXPECT_EQ(menu.backgroundColor, "white");
    EXPECT_EQ(menu.windowSize, engine::Vector2(400, 480));
    EXPECT_TRUE(std::isinf(menu.windowPosition.x) && std::isinf(menu.windowPosition.y));
    EXPECT_EQ(menu.header.alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(menu.footer.alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(menu.buttonText.size, 28);
    EXPECT_EQ(menu.buttonText.color, "black");
}

// Keys as spelt (also in another letter case), colours, vectors, enumerations by name or number,
// and the in-game map replaced whole by the configured one.
TEST_F(CrossPromoAbTestDataTest, RemoteValuesFillTheMembersByName) {
    CrossPromoAbTestData data;
    // The first key is all upper case and still reaches xPromoIntersititalPresentationOffset. The
    // map is keyed by placement names, and its two entries set some members or none, which shows
    // what a partly filled entry falls back to.
    Fill(data, R"({
        "XPROMOINTERSITITALPRESENTATIONOFFSET": 3,
        "xPromoInterstitialCloseOnCLick": false,
        "xPromoFirstInterstitialShowNumber": 2,
        "xPromoInterstitialAppNameColor": {"r": 1, "g": 0, "b": 0, "a": 1},
        "xPromoInterstitialBackgroundColor": null,
        "xPromoInGameSize": {"x": 12, "y": 34},
        "xPromoInGamePlacement": 8,
        "campaigns": ["Spring", "summer"],
        "isCampaignsCheckIgnored": false,
        "crossPromoInGameSettings": {
            "InGame": {"windowSize": {"x": 300, "y": 200}, "header": {"text": "More", "alignment": "LowerRight"},
                       "FOOTERCOLOR": "#FF0000"},
            "FinishLevel": {}
        }
    })");
    EXPECT_EQ(data.xPromoIntersititalPresentationOffset(), 3);
    EXPECT_FALSE(data.xPromoInterstitialCloseOnCLick());
    EXPECT_EQ(data.xPromoFirstInterstitialShowNumber(), 2);
    EXPECT_EQ(data.xPromoInterstitialAppNameColor(), engine::Color(1, 0, 0, 1));
    // Null differs from an absent key: without the key the colour would stay at its default (0, 0,
    // 0, 1), while null overwrites it and the alpha becomes 0.
    EXPECT_EQ(data.xPromoInterstitialBackgroundColor(), engine::Color(0, 0, 0, 0)) << "null: transparent";
    EXPECT_EQ(data.xPromoInGameSize(), engine::Vector2(12, 34));
    // The document gives the number 8 here; the second Fill below sets the same member by name.
    EXPECT_EQ(data.xPromoInGamePlacement(), Placement::FinishLevel);
    EXPECT_EQ(data.campaigns(), (std::vector<std::string>{"Spring", "summer"}));
    EXPECT_FALSE(data.isCampaignsCheckIgnored());

    const auto& settings = data.crossPromoInGameSettings();
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_FALSE(settings.contains(Placement::MainMenu)) << "the configured map replaces the default";
    const auto& inGame = settings.at(Placement::InGame);
    EXPECT_EQ(inGame.windowSize, engine::Vector2(300, 200));
    EXPECT_EQ(inGame.header.text, "More");
    EXPECT_EQ(inGame.header.alignment, engine::TextAnchor::LowerRight);
    EXPECT_EQ(inGame.footerColor, "#FF0000");
    EXPECT_EQ(inGame.buttonSize, engine::Vector2(80, 36)) << "unset members keep the record's defaults";
    // An empty object still creates its entry, with the record's default height of 40.
    EXPECT_EQ(settings.at(Placement::FinishLevel).headerHeight, 40.0F);

    // Fills the same object a second time. The placement moves from FinishLevel to InGame, and the
    // first document never set the daily maximum, so the 3 below is still the constructor's value
    // after "many" failed to convert.
    Fill(data, R"({"xPromoInGamePlacement": "InGame", "xPromoInterstitialMaxPerDay": "many"})");
    EXPECT_EQ(data.xPromoInGamePlacement(), Placement::InGame);
    EXPECT_EQ(data.xPromoInterstitialMaxPerDay(), 3) << "a value that does not convert is skipped";
}

TEST_F(CrossPromoAbTestDataTest, ThePlacementConstructorMakesOneEntryPerPlacement) {
    const CrossPromoAbTestData data{Placement::InGame, Placement::FinishLevel};
    ASSERT_EQ(data.crossPromoInGameSettings().size(), 2u);
    EXPECT_TRUE(data.crossPromoInGameSettings().contains(Placement::InGame));
    EXPECT_TRUE(data.crossPromoInGameSettings().contains(Placement::FinishLevel));
    EXPECT_TRUE(CrossPromoAbTestData{}.crossPromoInGameSettings().contains(Placement::MainMenu));
    // The list type is spelt out because plain empty braces choose the default constructor, which
    // adds a MainMenu entry; an explicit empty list gives an empty map.
    EXPECT_TRUE(
        (CrossPromoAbTestData{std::initializer_list<Placement>{}}.crossPromoInGameSettings().empty()));
    // A placement given twice is refused, not merged into one entry. The inner parentheses keep
    // the comma between the braces from splitting the macro's arguments.
    EXPECT_THROW((CrossPromoAbTestData{Placement::InGame, Placement::InGame}), std::invalid_argument);
}

}  // namespace
