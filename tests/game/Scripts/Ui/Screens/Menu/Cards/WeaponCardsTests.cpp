/*
 * Checks the weapon cards, one kind per way of getting a weapon, from the class the map picks to
 * the report that reaches the card's owner. The Card helper builds a card as its owner would and
 * sends its two callbacks into a Report, while the fixture's lists catch windows, sounds and
 * videos. The tests set the player's weapons, coins or watched videos, press the card's buttons,
 * and step game time to just before and just after a delay. Weapon models are shared by the cards
 * within a test, so rows that reuse a weapon first set it back to not taken.
 */
#include "tests/game/Scripts/Ui/Screens/Menu/Cards/MenuCardsFixture.h"

#include <set>
#include <typeinfo>

#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponWatchAd.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SocialNetService.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardFragment.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardFree.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardHardCoin.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardInviteFriend.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardMap.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardPremium.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSingleRewardedVideo.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSlots.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSoftCoin.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardTryNow.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardWatchAd.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponDailyRewardCard.h"
#include "tests/support/ExpectThrow.h"

namespace MenuCardsTests {
namespace {

namespace C = ::Ui::Screens::Menu::Cards;
using Game::BusinessLogic::Models::RequirementType;

// What the cards told their owner: the ids they chose, and one flag per reported buy, true when
// the weapon was obtained and false when it was not.
struct Report {
    std::vector<std::string> chosen;
    std::vector<bool> bought;
};

class WeaponCardsTest : public MenuCardsFixture {
protected:
    // Takes the card from the map, gives it its weapon and callbacks, and only then calls Create,
    // so the view is built with both in place. No ready-made weapon is needed: an id without a
    // model gives a card that stays locked.
    std::shared_ptr<C::WeaponCardBase> Card(RequirementType type, const std::string& weaponId,
                                            const std::string& category = "Firearms") {
        auto card = C::WeaponCardMap::GetCard(type, templates, strip.Get(), WindowType::Menu);
        card->Setup(weaponId, category);
        // The callbacks write to the fixture's report through this, so a test can empty the report
        // with an assignment and the cards already made go on writing to it.
        card->chooseClickAction = [this](const std::string& id, const std::string&) {
            report.chosen.push_back(id);
        };
        card->buyClickAction = [this](const std::string&, const std::string&, bool obtained) {
            report.bought.push_back(obtained);
        };
        card->Create();
        // The map made this card and not Make, so it has to be handed over for tear-down here.
        Keep(card);
        return card;
    }
    Report report;
};

TEST_F(WeaponCardsTest, TheMapBuildsTheClassOfEachRequirementTypeFromItsTemplate) {
    // Two requirement types, the Instagram subscription and the rewarded video, share one class
    // and differ in their template. The table holds pointers because type_info cannot be copied.
    const std::pair<RequirementType, const std::type_info*> table[] = {
        {RequirementType::Soft, &typeid(C::WeaponCardSoftCoin)},
        {RequirementType::Hard, &typeid(C::WeaponCardHardCoin)},
        {RequirementType::AdWatched, &typeid(C::WeaponCardWatchAd)},
        {RequirementType::FreeByInstagramSubscription, &typeid(C::WeaponCardSingleRewardedVideo)},
        {RequirementType::FreeByInviteFriend, &typeid(C::WeaponCardInviteFriend)},
        {RequirementType::Fragment, &typeid(C::WeaponCardFragment)},
        {RequirementType::DailyReward, &typeid(C::WeaponDailyRewardCard)},
        {RequirementType::TryNow, &typeid(C::WeaponCardTryNow)},
        {RequirementType::Premium, &typeid(C::WeaponCardPremium)},
        {RequirementType::Free, &typeid(C::WeaponCardFree)},
        {RequirementType::FreeByRewardedVideo, &typeid(C::WeaponCardSingleRewardedVideo)},
        {RequirementType::Slots, &typeid(C::WeaponCardSlots)},
    };
    // In the same order as the table above, since one index walks both; a new row needs its key at
    // the same position.
    const char* keys[] = {"SoftWeaponCard",
                          "HardWeaponCard",
                          "AdWatchedWeaponCard",
                          "FreeByInstagramSubscriptionWeaponCard",
                          "FreeByInviteFriendWeaponCard",
                          "FragmentWeaponCard",
                          "DailyRewardWeaponCard",
                          "TryNowWeaponCard",
                          "PremiumWeaponCard",
                          "FreeWeaponCard",
                          "FreeByRewardedVideoWeaponCard",
                          "SlotsWeaponCard"};
    int i = 0;
    for (const auto& [type, expected] : table) {
        EXPECT_EQ(C::WeaponCardMap::TemplateKey(type), keys[i++]);
        auto card = C::WeaponCardMap::GetCard(type, templates, strip.Get(), WindowType::Menu);
        ASSERT_NE(card, nullptr);
        // Compares the exact dynamic type, so a class derived from the expected one would fail.
        EXPECT_EQ(typeid(*card), *expected) << C::WeaponCardMap::TemplateKey(type);
        // These four kinds are handed the templates component, from which purchase effects are
        // spawned; the others must be left without it.
        const bool spawnsEffects = type == RequirementType::Soft || type == RequirementType::Hard ||
                                   type == RequirementType::AdWatched || type == RequirementType::TryNow;
        EXPECT_EQ(card->templatesDataComponent != nullptr, spawnsEffects)
            << C::WeaponCardMap::TemplateKey(type);
    }
    // A value with no card behind it throws, and the message carries its number.
    EXPECT_THROW_MESSAGE(
        C::WeaponCardMap::GetCard(static_cast<RequirementType>(12), templates, strip.Get(), WindowType::Menu),
        engine::ArgumentException, "Cannot find card by: 12");
}

// The view rule per kind, locked and unlocked: the route's parts while locked, the choose mark and the
// favourite toggle once unlocked, the card button hidden while locked for some kinds.
TEST_F(WeaponCardsTest, EachKindShowsItsRoutePartsWhileLockedAndTheChooseMarkOnceUnlocked) {
    struct Row {
        RequirementType type;
        const char* weapon;
        const char* collection;  // nullptr: no model to take (stays locked)
        std::vector<std::string> route;
        bool cardButtonWhileLocked;
    };
    // The kinds with a buy button hide the card button while locked. Those with a video button, a
    // counter or a requirement text keep it, because a press on the locked card still has an
    // answer there, such as the refusal sound or the slots screen.
    const Row rows[] = {
        {RequirementType::Soft, "Pistol", "CurrencyWeapons", {"_BuyButton"}, false},
        {RequirementType::Hard, "Fuel Tank", "CurrencyWeapons", {"_BuyButton"}, false},
        {RequirementType::AdWatched, "Bat", "WatchAdWeapons", {"_WatchAdButton"}, true},
        {RequirementType::FreeByRewardedVideo, "Bat", "WatchAdWeapons", {"_BuyButton"}, false},
        {RequirementType::Fragment, "Golden Pistol", "FragmentWeapons", {"_CounterPanel"}, true},
        {RequirementType::DailyReward, "Gift Rock", "DailyRewardWeapons", {"_RequirementText"}, true},
        {RequirementType::Premium, "Royal Pistol", "RealCurrencyWeapons", {"_BuyButton"}, false},
        {RequirementType::Slots, "Lucky Bat", "SlotsWeapons", {"_RequirementText"}, true},
        {RequirementType::FreeByInviteFriend, "Nobody's", nullptr, {"_BuyButton"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(C::WeaponCardMap::TemplateKey(row.type));
        if (row.collection != nullptr) {
            Weapon(row.collection, row.weapon)->IsTaken(false);  // two rows share the bat
        }
        auto card = Card(row.type, row.weapon);
        for (const auto& part : row.route) {
            EXPECT_TRUE(Shown(*card, part)) << part;
        }
        EXPECT_FALSE(Shown(*card, "_ChooseButton"));
        EXPECT_FALSE(Shown(*card, "_FavoritePanel"));
        EXPECT_EQ(Shown(*card, "_WeaponCardButton"), row.cardButtonWhileLocked);
        // Without a model there is nothing to take, so the invite row checks the locked half
        // alone; its unlocking has a test of its own.
        if (row.collection == nullptr) {
            continue;
        }
        auto weapon = Weapon(row.collection, row.weapon);
        ASSERT_NE(weapon, nullptr) << row.weapon;
        weapon->ForceTake();
        // Refreshed by hand, so the checks depend on the view rule and not on a message arriving.
        card->UpdateCardView();
        for (const auto& part : row.route) {
            EXPECT_FALSE(Shown(*card, part)) << part;
        }
        EXPECT_TRUE(Shown(*card, "_ChooseButton"));
        EXPECT_TRUE(Shown(*card, "_FavoritePanel"));
        EXPECT_TRUE(Shown(*card, "_WeaponCardButton"));
    }
    // The free card shows everything and chooses at once.
    auto free = Card(RequirementType::Free, "Finger", "Default");
    EXPECT_TRUE(Shown(*free, "_ChooseButton"));
    EXPECT_TRUE(Shown(*free, "_FavoritePanel"));
    // None of the cards above was pressed, so the report holds this card's choice and nothing
    // else.
    Click(*free, "_WeaponCardButton");
    Click(*free, "_WeaponCardButton");
    EXPECT_EQ(report.chosen, std::vector<std::string>{"Finger"});  // once per card
}

TEST_F(WeaponCardsTest, TheCardShowsTheTitlePictureAndTheNeverUsedHighlight) {
    auto activated = context->GetChild<Game::BusinessLogic::Models::ActivatedWeapons>("ActivatedWeapons");
    std::shared_ptr<Game::BusinessLogic::Models::ActivatedWeapon> entry;
    // Fatal on failure, because entry is dereferenced right after.
    ASSERT_TRUE(activated->TryGetChild("Pistol", entry));
    // The highlight marks a weapon that is pre-activated but not yet activated; setting the second
    // flag below removes it at the next refresh.
    entry->WasPreActivated(true);
    auto card = Card(RequirementType::Soft, "Pistol");
    EXPECT_EQ(TextOf(*card, "_WeaponCardTitleText"), "PISTOL");
    EXPECT_EQ(TextOf(*card, "_PriceText"), "150");
    EXPECT_TRUE(Shown(*card, "_NonSelectedWeaponEffect"));
    entry->WasActivated(true);
    card->UpdateCardView();
    EXPECT_FALSE(Shown(*card, "_NonSelectedWeaponEffect"));
    auto* picture = card->GetElementComponent<engine::Image>("_DescriptionImage");
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->GetSprite(), nullptr);
}

// Coins at, above and one below the cost.
TEST_F(WeaponCardsTest, ASoftBuyTakesTheCostAndReportsASecondLaterOrOpensTheMiniBank) {
    // The coins before the buy, whether the weapon is obtained, and the coins left afterwards.
    struct Row {
        float coins;
        bool obtained;
        float left;
    };
    // At a cost of 150, 150 coins leave 0 and 400 leave 250. With 149 the buy fails and the coins
    // stay untouched.
    for (const Row row : {Row{150.0f, true, 0.0f}, Row{400.0f, true, 250.0f}, Row{149.0f, false, 149.0f}}) {
        SCOPED_TRACE(row.coins);
        currency->soft = row.coins;
        report = {};
        sounds.clear();
        miniBankSetups.clear();
        ui->popups->shown.clear();
        auto pistol = Weapon("CurrencyWeapons", "Pistol");
        pistol->IsTaken(false);
        // A new card per row, because a successful buy uses up the card's buy action.
        auto card = Card(RequirementType::Soft, "Pistol");
        Click(*card, "_BuyButton");
        // Checked before a frame has run: the coins and the weapon change hands at the press, and
        // only the report waits.
        EXPECT_FLOAT_EQ(currency->soft, row.left);
        EXPECT_EQ(pistol->IsTaken(), row.obtained);
        if (row.obtained) {
            EXPECT_TRUE(report.bought.empty());  // the buy is reported after the delay
            EXPECT_EQ(SoundCount("UI/coins_many"), 1);
            // The effect is a copy spawned under the card's own object, hence the suffix on the
            // template's name.
            EXPECT_NE(card->sceneObject()->GetTransform().Find("PurchaseCoinsEffect(Clone)"), nullptr);
            EXPECT_TRUE(Shown(*card, "_ChooseButton"));
            Click(*card, "_BuyButton");  // a second press during the delay does nothing
            // Still silent at 0.9 s and reported by 1.1 s, which brackets the one-second delay.
            // Running it out also keeps a late report from falling into the next row.
            Run(0.9);
            EXPECT_TRUE(report.bought.empty());
            Run(0.2);
            EXPECT_EQ(report.bought, std::vector<bool>{true});
            EXPECT_TRUE(miniBankSetups.empty());
        } else {
            // A failed buy is reported at once, with no delay.
            EXPECT_EQ(report.bought, std::vector<bool>{false});
            // The bank receives the config of the weapon that could not be paid for, recognised
            // here by its cost of 150, and is then shown.
            ASSERT_EQ(miniBankSetups.size(), 1u);
            EXPECT_EQ(miniBankSetups[0].first, WindowType::CoinsMiniBankOffer);
            ASSERT_NE(miniBankSetups[0].second, nullptr);
            EXPECT_EQ(miniBankSetups[0].second->GettingRequirementConfig()->Cost(), 150);
            EXPECT_EQ(ui->popups->shown, std::vector<WindowType>{WindowType::CoinsMiniBankOffer});
            Click(*card, "_BuyButton");  // the action stays after a failure
            EXPECT_EQ(report.bought, (std::vector<bool>{false, false}));
        }
    }
}

// The same path with gems at a cost of 20: 19 is one short and opens the bank, while 20 buys and
// leaves 0. One card serves both presses, because a failed buy leaves the action in place.
TEST_F(WeaponCardsTest, AShortGemBuyOpensTheGemsMiniBank) {
    currency->hard = 19.0f;
    auto card = Card(RequirementType::Hard, "Fuel Tank", "Explosives");
    Click(*card, "_BuyButton");
    EXPECT_EQ(report.bought, std::vector<bool>{false});
    EXPECT_EQ(ui->popups->shown, std::vector<WindowType>{WindowType::GemsMiniBankOffer});
    currency->hard = 20.0f;
    Click(*card, "_BuyButton");
    EXPECT_FLOAT_EQ(currency->hard, 0.0f);
    EXPECT_NE(card->sceneObject()->GetTransform().Find("PurchaseGemsEffect(Clone)"), nullptr);
}

TEST_F(WeaponCardsTest, AWatchAdCardCountsSuccessfulVideosUnlocksAfterADelayAndIgnoresPressesMeanwhile) {
    auto bat = std::dynamic_pointer_cast<Game::BusinessLogic::Models::WeaponWatchAd>(
        Weapon("WatchAdWeapons", "Bat"));
    ASSERT_NE(bat, nullptr);
    // Starts one video into the three needed, so two more successes unlock the weapon.
    bat->WatchedAds(1);
    auto card = std::dynamic_pointer_cast<C::WeaponCardWatchAd>(
        Card(RequirementType::AdWatched, "Bat", "ColdWeapons"));
    EXPECT_EQ(TextOf(*card, "_ResultAdsTextCount"), "1/3");
    Click(*card, "_WatchAdButton");
    Click(*card, "_WatchAdButton");  // a press while the video runs does nothing
    EXPECT_EQ(videos, std::vector<std::string>{"Default"});
    // A skipped video leaves the count alone but ends the watching state, which is why the next
    // press can ask for another video.
    AnswerVideo(Cards::AdResult::Skip);  // not counted
    EXPECT_EQ(bat->WatchedAds(), 1);
    EXPECT_FALSE(card->IsAdWatching());
    Click(*card, "_WatchAdButton");
    AnswerVideo(Cards::AdResult::Success);
    EXPECT_EQ(TextOf(*card, "_ResultAdsTextCount"), "2/3");
    EXPECT_FALSE(card->IsAdWatching());
    // Refused with a sound because the weapon still lacks one video; the same press chooses it at
    // the end of the test.
    Click(*card, "_WeaponCardButton");  // locked: the refusal, no choice
    EXPECT_EQ(SoundCount("UI/NoMoney"), 1);
    EXPECT_TRUE(report.chosen.empty());

    // The last video needed. The counter changes at once, while the unlocked look, the sound and
    // the effect wait.
    Click(*card, "_WatchAdButton");
    AnswerVideo(Cards::AdResult::Success);
    EXPECT_EQ(TextOf(*card, "_ResultAdsTextCount"), "3/3");
    EXPECT_TRUE(Shown(*card, "_WatchAdButton"));  // the unlocked look comes after 0.35 s
    Run(0.3);
    EXPECT_TRUE(Shown(*card, "_WatchAdButton"));
    EXPECT_EQ(SoundCount("UI/get_personage_common"), 0);
    // At 0.4 s in total the 0.35 s delay is over.
    Run(0.1);
    EXPECT_FALSE(Shown(*card, "_WatchAdButton"));
    EXPECT_EQ(SoundCount("UI/get_personage_common"), 1);
    EXPECT_NE(card->sceneObject()->GetTransform().Find("PurchaseWatchedAds(Clone)"), nullptr);
    Click(*card, "_WatchAdButton");  // still watching for the card's life
    // Three requests in all: the skipped video and the two counted ones. The last press added
    // none.
    EXPECT_EQ(videos.size(), 3u);
    // The total is now 1.3 s after the last video with no report yet, and it is there by 1.45 s.
    // That fits a one-second wait that begins at the unlock: 0.35 + 1 = 1.35.
    Run(0.9);
    EXPECT_TRUE(report.bought.empty());
    Run(0.15);
    EXPECT_EQ(report.bought, std::vector<bool>{true});
    Click(*card, "_WeaponCardButton");
    EXPECT_EQ(report.chosen, std::vector<std::string>{"Bat"});
}

TEST_F(WeaponCardsTest, ADroppedCardNeverReportsItsDelayedBuy) {
    currency->soft = 150.0f;
    auto card = Card(RequirementType::Soft, "Pistol");
    Click(*card, "_BuyButton");
    // Dropped while the buy report is still waiting. The 1.5 s that follow are longer than that
    // wait, so a report that outlived its card would be caught.
    card->Drop();
    Run(1.5);
    EXPECT_TRUE(report.bought.empty());
}

// Both locked kinds answer a press on the card with the refusal sound, one each, and report no
// choice.
TEST_F(WeaponCardsTest, LockedFragmentAndDailyCardsRefuseAndTheDailyCardNamesItsDay) {
    auto daily = Card(RequirementType::DailyReward, "Gift Rock", "ColdWeapons");
    EXPECT_EQ(TextOf(*daily, "_RequirementText"), "3rd DAY REWARD");
    Click(*daily, "_WeaponCardButton");
    auto fragment = Card(RequirementType::Fragment, "Golden Pistol");
    EXPECT_EQ(TextOf(*fragment, "_ResultGearTextCount"), "0/10");
    Click(*fragment, "_WeaponCardButton");
    EXPECT_EQ(SoundCount("UI/NoMoney"), 2);
    EXPECT_TRUE(report.chosen.empty());
}

TEST_F(WeaponCardsTest, TryNowChoosesUnboughtAndBuysByItsPurchaseId) {
    auto card = Card(RequirementType::TryNow, "Royal Pistol");
    EXPECT_TRUE(Shown(*card, "_UnboughtView"));
    EXPECT_FALSE(Shown(*card, "_BoughtView"));
    // The price text carries the purchase id, the same id that the buy button then sends to the
    // store.
    EXPECT_EQ(TextOf(*card, "_PriceText"), "P:tobble.starterpack");
    EXPECT_EQ(TextOf(*card, "_WeaponCardTitleBoughtText"), "ROYAL PISTOL");
    Click(*card, "_BuyButton");
    EXPECT_EQ(store->purchases, std::vector<std::string>{"tobble.starterpack"});
    Weapon("RealCurrencyWeapons", "Royal Pistol")->ForceTake();  // the purchase grants it
    // The store's answer is given by hand. The sound plays right away, but the card changes to its
    // bought view later, between 1.2 s and 1.35 s.
    store->Complete(true);
    EXPECT_EQ(SoundCount("UI/small_prize"), 1);
    EXPECT_TRUE(report.bought.empty());  // never reported: the purchase itself grants the weapon
    Run(1.2);
    EXPECT_TRUE(Shown(*card, "_UnboughtView"));
    Run(0.15);
    EXPECT_FALSE(Shown(*card, "_UnboughtView"));
    EXPECT_TRUE(Shown(*card, "_BoughtView"));
    auto other = Card(RequirementType::TryNow, "Lucky Bat");  // no model: unbought, still chosen
    Click(*other, "_WeaponCardButton");
    // The first card was bought and not chosen, so the unbought one is the sole entry.
    EXPECT_EQ(report.chosen, std::vector<std::string>{"Lucky Bat"});
}

// The premium and single video cards show popups from their buy buttons. The slots card has no
// such button, so the press on the card itself opens the slots screen, with the bear transition.
// None of this counts as choosing the weapon.
TEST_F(WeaponCardsTest, PremiumSingleVideoAndSlotCardsOpenTheirWindows) {
    auto premium = Card(RequirementType::Premium, "Royal Pistol");
    Click(*premium, "_BuyButton");
    auto video = Card(RequirementType::FreeByRewardedVideo, "Bat", "ColdWeapons");
    Click(*video, "_BuyButton");
    EXPECT_EQ(ui->popups->shown, (std::vector<WindowType>{WindowType::Subscription,
                                                          WindowType::GetFreeWeaponRewardedVideoOffer}));
    auto slots = Card(RequirementType::Slots, "Lucky Bat", "ColdWeapons");
    Click(*slots, "_WeaponCardButton");
    EXPECT_EQ(ui->screens->shown, std::vector<WindowType>{WindowType::SlotsRoulette});
    EXPECT_EQ(ui->screens->transitions, std::vector<WindowType>{WindowType::BearTransition});
    EXPECT_TRUE(report.chosen.empty());
    // The video popup grants the weapon: its buy message refreshes the card.
    Weapon("WatchAdWeapons", "Bat")->TryTake();
    // No UpdateCardView here: the card has to refresh itself when the weapon is taken.
    EXPECT_TRUE(Shown(*video, "_ChooseButton"));
}

TEST_F(WeaponCardsTest, AnInviteCardUnlocksWhenTheFriendAddedMessageBringsEnoughFriends) {
    using Game::GameServices::SubscriptionServices::SocialNetService;
    // Registered before the card is made, so that the card's presses have a service to count
    // friends in.
    Services::CreateServiceSingleton<SocialNetService, SocialNetService>(
        std::make_shared<SocialNetService>());
    auto card = Card(RequirementType::FreeByInviteFriend, SocialNetService::WaterMelonId);
    // Each press adds one friend, and four are one short of the number needed.
    for (int i = 0; i < 4; ++i) {
        Click(*card, "_BuyButton");
    }
    EXPECT_TRUE(Shown(*card, "_BuyButton"));
    Click(*card, "_BuyButton");  // the fifth friend: the card follows the message
    EXPECT_FALSE(Shown(*card, "_BuyButton"));
    EXPECT_TRUE(Shown(*card, "_ChooseButton"));
    EXPECT_TRUE(report.bought.empty());  // no obtain is reported; the card button chooses
    Click(*card, "_WeaponCardButton");
    EXPECT_EQ(report.chosen, std::vector<std::string>{SocialNetService::WaterMelonId});
}

TEST_F(WeaponCardsTest, TheFavouriteToggleAddsAndRemovesWithItsAnimation) {
    // Taken first, because the favourite toggle is hidden on a locked card.
    Weapon("CurrencyWeapons", "Pistol")->ForceTake();
    auto card = Card(RequirementType::Soft, "Pistol");
    auto favourites = context->GetChild<Game::BusinessLogic::Models::FavoriteWeaponsModel>("FavoriteWeapons");
    EXPECT_TRUE(Shown(*card, "_NonSelected"));
    Click(*card, "_FavoritePanel");
    EXPECT_TRUE(card->IsSelected());
    // The model changes at the press; the star's look catches up as the animation runs, so the
    // view is checked after half a second.
    EXPECT_TRUE(favourites->InFavorite("Pistol"));
    Run(0.5);
    EXPECT_TRUE(Shown(*card, "_Selected"));
    EXPECT_TRUE(Shown(*card, "_SelectedStarImage"));
    EXPECT_FALSE(Shown(*card, "_NonSelected"));
    Click(*card, "_FavoritePanel");
    // Removing works the same way: the weapon leaves the favourites at once, while the selected
    // look is still up at 0.1 s and gone by 0.6 s.
    EXPECT_FALSE(favourites->InFavorite("Pistol"));
    Run(0.1);
    EXPECT_TRUE(Shown(*card, "_Selected"));  // the shrinking sequence is still running
    Run(0.5);
    EXPECT_FALSE(Shown(*card, "_Selected"));
    EXPECT_TRUE(Shown(*card, "_NonSelected"));
}

}  // namespace
}  // namespace MenuCardsTests
