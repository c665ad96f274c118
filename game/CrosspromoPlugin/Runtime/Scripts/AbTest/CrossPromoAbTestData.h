/*
 * Holds the cross-promotion settings as plain members with built-in defaults and exposes them
 * through two interfaces. Consumers of ICrossPromoAbTestData only read, while the advertising
 * interface can also change the three pacing numbers. An object is usually complete as soon as it
 * is constructed; ReadFields or the setters then overwrite single members in place. Both
 * interfaces look at the same storage, so a change made through one is seen at once through the
 * other.
 */
#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "engine/math/Vector2.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/AbTest/ICrossPromoAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ICrossPromoAdvertisingAbTestData.h"

namespace AbTest {
// ReadFields takes the reader by reference, so this declaration is enough and the reader's header
// is needed only where the fields are read.
class AbTestDataReader;
}

namespace Modules::CrossPromo {

// Every remotely tunable value of cross-promotion: the interstitial's colours and button delays, the
// pacing the ad manager reads, the in-game window per placement and the campaign white list. The
// "xPromoInGame..." members other than the start level and close-on-click are kept for old
// configurations and read by nothing.
class CrossPromoAbTestData final : public ICrossPromoAbTestData,
                                   public General::Abstraction::ICrossPromoAdvertisingAbTestData {
public:
    // All defaults; the in-game settings hold one default entry for MainMenu.
    CrossPromoAbTestData();
    // All defaults, with one default in-game entry per placement in the given order; a placement
    // given twice throws std::invalid_argument.
    explicit CrossPromoAbTestData(std::initializer_list<Placement> placements);

    // Fills the object in place from the A/B values (names matched ignoring case).
    void ReadFields(AbTest::AbTestDataReader& reader);

    engine::Color xPromoInterstitialAppNameColor() const override { return appNameColor; }
    engine::Color xPromoInterstitialAppNameShadowColor() const override { return appNameShadowColor; }
    engine::Color xPromoInterstitialBackgroundColor() const override { return backgroundColor; }
    float xPromoInterstitialSkipButtonShowDelay() const override { return skipButtonShowDelay; }
    float xPromoInterstitialCloseButtonShowDelay() const override { return closeButtonShowDelay; }
    int xPromoInGameStartLevel() const override { return inGameStartLevel; }
    bool xPromoInGameCloseOnClick() const override { return inGameCloseOnClick; }
    bool xPromoInterstitialIsVideoLooped() const override { return isVideoLooped; }
    bool xPromoInterstitialCloseOnCLick() const override { return interstitialCloseOnClick; }
    // Refers to the live member, not a snapshot. ReadFields and SetcrossPromoInGameSettings can
    // replace the whole map, so do not keep references to its entries across those calls.
    const PlacementSettings& crossPromoInGameSettings() const override { return inGameSettings; }
    const std::vector<std::string>& campaigns() const override { return campaignList; }
    bool isCampaignsCheckIgnored() const override { return campaignsCheckIgnored; }

    // These three values are the ones with overriding setters: code that holds only the
    // advertising interface can adjust the pacing without knowing this class.
    int xPromoIntersititalPresentationOffset() const override { return presentationOffset; }
    void SetxPromoIntersititalPresentationOffset(int value) override { presentationOffset = value; }
    int xPromoInterstitialMaxPerDay() const override { return maxPerDay; }
    void SetxPromoInterstitialMaxPerDay(int value) override { maxPerDay = value; }
    int xPromoFirstInterstitialShowNumber() const override { return firstShowNumber; }
    void SetxPromoFirstInterstitialShowNumber(int value) override { firstShowNumber = value; }

    // The members nothing reads any more.
    engine::Color xPromoInGameBackgroundColor() const { return inGameBackgroundColor; }
    engine::Color xPromoInGameButtonColor() const { return inGameButtonColor; }
    const std::string& xPromoInGameText() const { return inGameText; }
    int xPromoInGameTextSize() const { return inGameTextSize; }
    engine::Vector2 xPromoInGameSize() const { return inGameSize; }
    engine::Vector2 xPromoInGamePosition() const { return inGamePosition; }
    float xPromoInGameRotation() const { return inGameRotation; }
    Placement xPromoInGamePlacement() const { return inGamePlacement; }

    // The setters from here on override nothing, so they are reachable only through the concrete
    // type.
    void SetxPromoInterstitialAppNameColor(engine::Color value) { appNameColor = value; }
    void SetxPromoInterstitialAppNameShadowColor(engine::Color value) { appNameShadowColor = value; }
    void SetxPromoInterstitialBackgroundColor(engine::Color value) { backgroundColor = value; }
    void SetxPromoInterstitialSkipButtonShowDelay(float value) { skipButtonShowDelay = value; }
    void SetxPromoInterstitialCloseButtonShowDelay(float value) { closeButtonShowDelay = value; }
    void SetxPromoInGameStartLevel(int value) { inGameStartLevel = value; }
    void SetxPromoInGameCloseOnClick(bool value) { inGameCloseOnClick = value; }
    void SetxPromoInterstitialIsVideoLooped(bool value) { isVideoLooped = value; }
    void SetxPromoInterstitialCloseOnCLick(bool value) { interstitialCloseOnClick = value; }
    // Replaces the map instead of merging into it: a value without MainMenu removes the default
    // MainMenu entry. The argument is taken by value and moved, so a caller that moves its map in
    // avoids a copy.
    void SetcrossPromoInGameSettings(PlacementSettings value) { inGameSettings = std::move(value); }
    void Setcampaigns(std::vector<std::string> value) { campaignList = std::move(value); }
    void SetisCampaignsCheckIgnored(bool value) { campaignsCheckIgnored = value; }

private:
    // The initialisers from here down apply to both constructors, which themselves fill only
    // inGameSettings. Components are red, green, blue, alpha, so this is opaque white.
    engine::Color appNameColor{1.0F, 1.0F, 1.0F, 1.0F};
    engine::Color appNameShadowColor{0.0F, 0.0F, 0.0F, 1.0F};
    engine::Color backgroundColor{0.0F, 0.0F, 0.0F, 1.0F};
    engine::Color inGameBackgroundColor{1.0F, 1.0F, 1.0F, 1.0F};
    engine::Color inGameButtonColor{1.0F, 1.0F, 1.0F, 1.0F};
    float skipButtonShowDelay = 4.0F;
    float closeButtonShowDelay = 2.0F;
    int presentationOffset = 4;
    int maxPerDay = 3;
    int firstShowNumber = 4;
    int inGameStartLevel = 1;
    bool isVideoLooped = false;
    std::string inGameText = "OUR OTHER GAMES";
    int inGameTextSize = 28;
    engine::Vector2 inGameSize{400.0F, 480.0F};
    // Two infinite components are the same default as InGamePlacementData::windowPosition, where
    // they mean that the template's position is kept.
    engine::Vector2 inGamePosition{std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::infinity()};
    float inGameRotation = 0.0F;
    Placement inGamePlacement = Placement::MainMenu;
    // Clicks have opposite defaults for the two formats: the in-game flag starts false and the
    // interstitial one below starts true.
    bool inGameCloseOnClick = false;
    bool interstitialCloseOnClick = true;
    // Filled by the constructors, but it can be empty after an empty placement list or an empty
    // configured object, so a lookup must allow for a missing placement.
    PlacementSettings inGameSettings;
    std::vector<std::string> campaignList;
    // Read under its own key, separately from the campaign list: filling campaignList, by
    // configuration or by Setcampaigns, does not switch this flag to false.
    bool campaignsCheckIgnored = true;
};

}  // namespace Modules::CrossPromo

// The interfaces named here are the class's two direct bases; IAbTestData appears instead in the
// registration of ICrossPromoAbTestData.
ENGINE_REGISTER_TYPE(Modules::CrossPromo::CrossPromoAbTestData, "Modules.CrossPromo", "CrossPromoAbTestData",
                     Modules::CrossPromo::ICrossPromoAbTestData,
                     Modules::General::Abstraction::ICrossPromoAdvertisingAbTestData);
