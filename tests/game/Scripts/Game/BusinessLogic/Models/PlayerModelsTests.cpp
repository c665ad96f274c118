/*
 * Drives the player models through a live player context and checks their state, the messages they
 * publish and the errors they raise. A test may write a saved player file first, then calls Start,
 * fetches models by entity key and works on them; a second launch inside one test goes through
 * Quit before the new file is written. Currency answers the currency service from the same
 * resource model the tests read, so a purchase made by a weapon collection shows up directly in
 * the coin amount. The last two tests replace configuration records between launches and expect
 * Start itself to fail on the bad ones.
 */
#include "tests/game/Scripts/Game/BusinessLogic/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/base/TimeSpan.h"
#include "engine/storage/ContentException.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerModels.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/DailyRewardOfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/FavoriteWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/RecordWeaponChecks.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/SlotsRouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/UiElementCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCurrencyCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragmentCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponWatchAdCollection.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "tests/support/ExpectThrow.h"

namespace PlayerDataTests {
namespace {

using namespace Game::BusinessLogic::Models;
using Game::BusinessLogic::Base::Entities;
using Game::GameServices::CurrencyServices::ICurrencyService;

// Coins and gems over the player's resources, as the currency service keeps them.
class Currency final : public ICurrencyService {
public:
    float SmallTokenAmount() const override { return Resources()->GetChild("Soft")->Amount(); }
    float BigTokenAmount() const override { return Resources()->GetChild("Hard")->Amount(); }
    // Any type other than Soft lands on "Hard". A negative amount spends, and the resource model
    // throws when the balance would drop below zero.
    void AddToken(float amount, SimpleResourceType type) override {
        Resources()->Change(type == SimpleResourceType::Soft ? "Soft" : "Hard", amount);
    }
    // Looks the model up at each call instead of keeping a pointer, because the service is created
    // in SetUp, before Start has built any player context.
    static std::shared_ptr<SimpleResourceCollection> Resources() {
        return Game::BusinessLogic::Base::PlayerModels::Get<SimpleResourceCollection>(
            Entities::SimpleResources);
    }
};

// Adds the two services the weapon routes depend on, coins and subscription, to the basic fixture.
// They are registered once per test, here; Quit reinstalls the records and the loops but does not
// run this again.
class PlayerModelsTest : public PlayerDataTest {
protected:
    void SetUp() override {
        // The base part has to run first: its Reset forgets the game state, which must not happen
        // after the services below are registered.
        PlayerDataTest::SetUp();
        Modules::General::Services::CreateServiceSingleton<ICurrencyService, Currency>(
            std::make_shared<Currency>());
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::SubscriptionServices::SubscriptionService,
            Game::GameServices::SubscriptionServices::SubscriptionService>(
            std::make_shared<Game::GameServices::SubscriptionServices::SubscriptionService>());
    }
    // Needs a context, so call it after Start. The result belongs to that launch; after Quit and
    // another Start, fetch the model again rather than reuse the old pointer.
    template <class T>
    std::shared_ptr<T> Model(const char* key) {
        return context->GetChild<T>(key);
    }
    // Counts the messages of type T from now on.
    template <class T>
    std::shared_ptr<int> Count() {
        // The counter is shared with the subscribed lambda, so it stays valid for as long as
        // either the test or the bus holds it. The subscription sits on the current context's bus
        // and does not carry over to a context started later.
        auto count = std::make_shared<int>(0);
        context->MessageBus().Subscribe<T>([count](const std::shared_ptr<T>&) { ++*count; });
        return count;
    }
};

}  // namespace
}  // namespace PlayerDataTests

// The macro stands at global scope with the fully qualified name, which is why both namespaces are
// closed above and opened again below. Currency is in an unnamed namespace but can still be named
// this way within the same source file.
ENGINE_REGISTER_TYPE(PlayerDataTests::Currency, "PlayerDataTests", "Currency",
                     Game::GameServices::CurrencyServices::ICurrencyService);

namespace PlayerDataTests {
namespace {

// Shows that "bought" is worked out from each route's own progress and not just from the taken
// flag: fragments, reward day and subscription each unlock a weapon nobody has taken, while "Try"
// stays locked until it is taken.
TEST_F(PlayerModelsTest, CheckFollowsEachUnlockRoute) {
    // The numbers match SmallCatalogue: "Frag" costs 10 and has 10 fragments, and "Daily" costs 3
    // with the day index at 3, one step short.
    WritePlayer(
        R"({"FragmentWeapons":{"Frag":{"Category":"Melee","AccumulatedFragments":10}},)"
        R"("Offers":{"DailyRewardOffer":{"RewardDayIndex":3}},"RealCurrencyWeapons":{"Try":{"IsTaken":false}}})");
    Start();
    const auto daily =
        Model<OfferCollection>(Entities::Offers)->GetChild<DailyRewardOfferModel>("DailyRewardOffer");
    const auto subscription = Model<SubscriptionModel>(Entities::Subscription);
    EXPECT_TRUE(WeaponCollection::IsWeaponBought("Frag"));  // 10 of 10 fragments, not taken
    EXPECT_FALSE(WeaponCollection::GetWeapon("Frag")->IsTaken());
    EXPECT_FALSE(WeaponCollection::IsWeaponBought("Daily"));  // cost 3 needs day index 4
    // Moves the index from 3 to 4, which passes the cost of 3 and unlocks "Daily".
    daily->IncreaseRewardDayCount();
    EXPECT_TRUE(WeaponCollection::IsWeaponBought("Daily"));
    EXPECT_FALSE(WeaponCollection::IsWeaponBought("Prem"));
    subscription->WasSubscribed(true);
    EXPECT_TRUE(WeaponCollection::IsWeaponBought("Prem"));
    EXPECT_FALSE(WeaponCollection::IsWeaponBought("Try"));  // try-now only when taken
    // Ending the subscription locks "Prem" again, so the answer follows the current subscription
    // state and is not stored with the weapon.
    subscription->WasSubscribed(false);
    EXPECT_FALSE(WeaponCollection::IsWeaponBought("Prem"));
    // Three different reasons for having no weapon: "Free1" has a route that gives no weapon
    // model, "NoReq" has no requirement record, and "Unknown" is not in the catalogue. They get
    // the same quiet answer, null and false, without an exception.
    for (const char* none : {"Free1", "NoReq", "Unknown"}) {
        EXPECT_EQ(WeaponCollection::GetWeapon(none), nullptr) << none;
        EXPECT_FALSE(WeaponCollection::IsWeaponBought(none)) << none;
    }
    Model<Game::BusinessLogic::Models::FavoriteWeaponsModel>(
        Entities::FavoriteWeapons);  // any model resolves
    // "Daily" is also in "Melee" and bought by now, yet it must not appear, because the fragment
    // collection answers for its own weapons. "Frag" is listed although it was not taken.
    const auto bought =
        Model<WeaponCollection>(Entities::FragmentWeapons)->GetBoughtWeaponsByCategory("Melee");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->Key(), "Frag");
}

// "Axe" costs 5 coins. The test follows the balance 4, 5, 0 through a refused and an accepted
// purchase, then compares the activation record of a paid weapon with that of a forced one.
TEST_F(PlayerModelsTest, TakingWithCoinsSpendsExactlyTheCostAndOnlyOtherRoutesPreActivate) {
    Start();
    const auto activated = Model<ActivatedWeapons>(Entities::ActivatedWeapons);
    const auto currency = Model<WeaponCollection>(Entities::CurrencyWeapons);
    Currency::Resources()->Change("Soft", 4.0f);
    // The refusal must not touch the coins: the 4 here and the 1 added below make exactly the 5
    // that the next attempt spends. A partial charge would make that attempt fail.
    EXPECT_FALSE(currency->TryTakeWeapon("Axe"));  // 4 of 5
    EXPECT_FALSE(currency->GetChild<Weapon>("Axe")->IsTaken());
    Currency::Resources()->Change("Soft", 1.0f);
    EXPECT_TRUE(currency->TryTakeWeapon("Axe"));
    EXPECT_EQ(Currency::Resources()->GetChild("Soft")->Amount(), 0.0f);
    EXPECT_FALSE(activated->GetChild<ActivatedWeapon>("Axe")->WasPreActivated());
    // Overspending throws and leaves the amount as it was, so the balance is still 0 on the next
    // line.
    EXPECT_THROW(Currency::Resources()->Change("Soft", -1.0f), engine::Exception);
    EXPECT_EQ(Currency::Resources()->GetChild("Soft")->Amount(), 0.0f);

    // This player has no saved fragments, so "Frag" stands at 0 of 10. ForceTake ignores that
    // progress, and the weapon is marked as pre-activated, unlike "Axe", which was paid for.
    WeaponCollection::GetWeapon("Frag")->ForceTake();
    EXPECT_TRUE(activated->GetChild<ActivatedWeapon>("Frag")->WasPreActivated());
    EXPECT_TRUE(WeaponCollection::GetWeapon("Frag")->IsTaken());

    // "Frag" is configured, but not in the coin collection, and "Axe" is not in the fragment
    // collection. A collection looks among its own weapons and reports the rest as not found; the
    // expected texts are part of the check, so they must change together with the messages.
    EXPECT_THROW_MESSAGE(currency->TryTakeWeapon("Frag"), engine::Exception, "Не найдено оружие в коллекции");
    EXPECT_THROW_MESSAGE(
        Model<WeaponFragmentCollection>(Entities::FragmentWeapons)->AccumulateFragments("Axe", 1),
        engine::Exception, "Не найдено оружие: Axe");
    // Subscribed after the purchases above so that they are not counted. "Ad" has a cost of 2, so
    // a single watched ad does not complete it, and the message is published for the progress
    // alone.
    const auto messages = Count<WeaponCategories::WeaponBuyMessage>();
    Model<WeaponWatchAdCollection>(Entities::WatchAdWeapons)->IncrementWatchedAds("Ad");
    EXPECT_EQ(*messages, 1);
    activated->Activate("Nothing");  // ignored with a warning
}

// Collects the results of many random draws and compares the whole sets, so both a weapon that
// should be left out and one that is wrongly left out are noticed.
TEST_F(PlayerModelsTest, RandomLockedWeaponsSkipWallsTakenWeaponsAndForFreeSlotWeapons) {
    Start();
    // A fixed seed makes the draws the same in each run. With nine candidates and an even draw,
    // the chance that 400 draws miss one of them is negligible, so the sets can be compared for
    // equality.
    engine::Random::InitState(7);
    std::set<std::string> locked;
    std::set<std::string> forFree;
    for (int draw = 0; draw < 400; ++draw) {
        // Dereferencing the optional relies on some weapon still being locked, which holds here
        // because a new player has taken none.
        locked.insert(*WeaponCollection::FindRandomLockedWeaponId());
        forFree.insert(*WeaponCollection::FindRandomTryForFreeWeaponId());
    }
    // The twelve rows of SmallCatalogue without "Walls", "Free1" and "NoReq". A new catalogue row
    // with a lockable route has to be added here too.
    const std::set<std::string> all{"Axe", "Gem", "Frag", "Daily", "Prem", "Try", "Insta", "Ad", "Slot1"};
    EXPECT_EQ(locked, all);
    auto noSlots = all;
    noSlots.erase("Slot1");
    EXPECT_EQ(forFree, noSlots);
    // With all weapons taken nothing is left to draw, and the result is an empty optional, not an
    // empty id or an endless search.
    for (const auto& [id, weapon] : WeaponCollection::GetWeapons()) {
        weapon->IsTaken(true);
    }
    EXPECT_FALSE(WeaponCollection::FindRandomLockedWeaponId().has_value());
}

TEST_F(PlayerModelsTest, OfferCellsStampTheCheckedClockOnlyWhenTheyChange) {
    Start();
    const auto offers = Model<OfferCollection>(Entities::Offers);
    ASSERT_EQ(offers->Count(), 3u);  // one per configured offer, in their order
    const auto cell = offers->TryGetChild("CouponOffer");
    ASSERT_NE(cell, nullptr);
    // An offer without a configuration record gets no cell, and TryGetChild reports that with null
    // where GetChild would throw.
    EXPECT_EQ(offers->TryGetChild("BloodOffer"), nullptr);
    const auto messages = Count<OfferCategories::OfferMessage>();
    // The cell starts inactive, so switching it off changes nothing: no message, and no time
    // stamp.
    cell->ActivateCell(false);
    EXPECT_EQ(*messages, 0);
    // From here the cell goes on, off after five minutes, and on again after five more. That makes
    // two activations and three changes, hence a count of 2 and three messages; the last
    // activation lies ten minutes after the time noted here.
    const auto on = engine::DateTime::UtcNow();
    cell->ActivateCell(true);
    clock.Step(engine::TimeSpan::FromMinutes(5));
    const auto off = engine::DateTime::UtcNow();
    cell->ActivateCell(false);
    clock.Step(engine::TimeSpan::FromMinutes(5));
    cell->ActivateCell(true);
    EXPECT_EQ(cell->CellActivatedTimes, 2);
    // Exact equality works because the clock stands still between reading the time and switching
    // the cell; it moves when the test steps it.
    EXPECT_EQ(cell->CellLastDeactivatedTime, off);
    EXPECT_GT(cell->CellLastActivatedTime, on);
    EXPECT_EQ(*messages, 3);
    offers->GetChild<DailyRewardOfferModel>("DailyRewardOffer")
        ->IncreaseRewardDayCount();  // off, still publishes
    EXPECT_EQ(*messages, 4);
}

TEST_F(PlayerModelsTest, SlotMachineSpinsAndCards) {
    // Starts with 3 spins left and 1 spin made. "Gone" has an unlocked card saved but no cards
    // collection in the configuration, as after a collection was removed.
    WritePlayer(R"({"SlotsRoulette":{"SpinsCount":3,"TotalSpinsCount":1,"UnlockedCardIds":{"Gone":["x"]}}})");
    Start();
    const auto slots = Model<SlotsRouletteModel>(Entities::SlotsRoulette);
    // 3 minus 5 stops at 0 instead of going negative.
    slots->AddSpins(-5);
    EXPECT_EQ(slots->SpinsCount(), 0);
    EXPECT_FALSE(slots->AreAllCardsUnlocked("Gone"));  // no collection: not complete, no failure
    EXPECT_FALSE(WeaponCollection::IsWeaponBought("Slot1"));
    // The collection of "Slot1" has two cards, "c1" and "c2", so one card is not enough. Two
    // entries for "c1" complete it and unlock the weapon, even though "c2" itself is still
    // reported as locked below.
    slots->AddUnlockedCard("Slot1", "c1");
    slots->AddUnlockedCard("Slot1", "c1");  // a repeat still counts
    EXPECT_TRUE(WeaponCollection::IsWeaponBought("Slot1"));
    EXPECT_TRUE(slots->IsCardUnlocked("Slot1", "c1"));
    EXPECT_FALSE(slots->IsCardUnlocked("Slot1", "c2"));
    ASSERT_TRUE(slots->IsFreeSpinsRewardAvailable());
    // The reward was already available, and waiting 30 hours does not pile up a second one. The
    // next time is counted from the claim: claimed at 15:00 on the second day, it comes due at
    // 15:00 on the third, 86400 seconds later. The repeated call at the same moment therefore adds
    // nothing.
    clock.Step(engine::TimeSpan::FromHours(30));
    const auto claimed = engine::DateTime::UtcNow();
    slots->TryAddFreeSpinsReward();
    EXPECT_EQ(slots->SpinsCount(), 1);
    EXPECT_EQ(slots->NextFreeSpinsRewardTime(), claimed.AddSeconds(86400));
    slots->TryAddFreeSpinsReward();
    EXPECT_EQ(slots->SpinsCount(), 1);
    // Spun once and none left: no start spins at the next launch; never spun: again.
    slots->AddSpins(-1);
    Update();
    Quit();
    // Written after Quit has stopped the old context's saving; in the other order that context
    // could still write its own state over this file.
    WritePlayer(R"({"SlotsRoulette":{"SpinsCount":0,"TotalSpinsCount":1}})");
    Start();
    EXPECT_EQ(Model<SlotsRouletteModel>(Entities::SlotsRoulette)->SpinsCount(), 0);
    Quit();
    WritePlayer(R"({"SlotsRoulette":{"SpinsCount":0,"TotalSpinsCount":0}})");
    Start();
    // 2 is startSpinsCount from SlotsJson. The grant depends on the total of spins made, not on
    // the number left, which is 0 in both launches.
    EXPECT_EQ(Model<SlotsRouletteModel>(Entities::SlotsRoulette)->SpinsCount(), 2);
}

TEST_F(PlayerModelsTest, PercentWeaponProgressIsClampedAndLostWeaponsStayLost) {
    // A saved 250 is out of range and is cut to 100 while loading, so a damaged or outdated file
    // does not give more than full progress.
    WritePlayer(R"({"PercentWeapons":{"CurrentWeaponId":"Frag","CurrentWeaponPercents":250}})");
    Start();
    const auto percent = Model<PercentWeaponsModel>(Entities::PercentWeapons);
    EXPECT_EQ(percent->CurrentWeaponPercents(), 100.0f);
    // "Frag" has a PercentsReward of 10 in OffersJson: 95 + 10 = 105, held at 100, which counts as
    // unlocked. Taking off 500 then stops at 0.
    percent->CurrentWeaponPercents(95.0f);
    percent->AddPercentsReward();
    EXPECT_TRUE(percent->IsCurrentWeaponUnlocked());
    percent->AddPercents(-500.0f);
    EXPECT_EQ(percent->CurrentWeaponPercents(), 0.0f);
    // Losing the weapon clears the current id. Reading the reward then gives 0, but adding
    // percents throws, so callers have to check HasCurrentWeapon before adding.
    percent->LoseCurrentWeapon();
    EXPECT_FALSE(percent->HasCurrentWeapon());
    EXPECT_EQ(percent->CurrentWeaponPercentsReward(), 0.0f);
    EXPECT_THROW_MESSAGE(percent->AddPercents(1.0f), engine::Exception, "There is not percent weapon.");
    // The candidates are the weaponInfos of OffersJson, "Frag" and "Axe". The lost "Frag" is
    // passed over; once "Axe" is taken as well, the next search leaves no current weapon instead
    // of keeping "Axe".
    percent->FindNextPercentWeapon();
    EXPECT_EQ(percent->CurrentWeaponId(), std::optional<std::string>("Axe"));  // Frag is lost
    WeaponCollection::GetWeapon("Axe")->IsTaken(true);
    percent->FindNextPercentWeapon();
    EXPECT_FALSE(percent->CurrentWeaponId().has_value());
}

// The bank pins show while a tab's element exists unopened: a new player has both, made without a
// message (the file stays "{}"); a saved file keeps its elements and gains the missing tab after them.
TEST_F(PlayerModelsTest, BankTabElementsStartUnopenedUntilTheTabIsOpened) {
    // The keys come from the collection's own constants, so the JSON below is built from them and
    // does not repeat the text.
    const std::string soft = UiElementCollection::BankSoftCurrencyTab;
    const std::string hard = UiElementCollection::BankHardCurrencyTab;
    Start();
    // Not const, because the relaunch further down builds a new context and the model must be
    // fetched again.
    auto elements = Model<UiElementCollection>(Entities::UiElements);
    ASSERT_EQ(elements->Count(), 2u);
    EXPECT_FALSE((*elements)[soft]->IsOpened());
    EXPECT_FALSE((*elements)[hard]->IsOpened());
    // Gives the save loop its chance and waits for it. Creating the two default elements must not
    // count as a change, otherwise the file would already contain them.
    EngineLoopManager::Execute(Loops::UPDATE);
    context->DrainSaves();
    EXPECT_EQ(ReadPlayer(), "{}");
    const auto opened = Count<UiElementCategories::ChangedMessage>();
    elements->OpenElement(soft);
    EXPECT_EQ(*opened, 1);
    EXPECT_EQ(elements->Serialize(),
              engine::Json({{soft, {{"IsOpened", true}}}, {hard, {{"IsOpened", false}}}}));

    Quit();
    // "Other" is not a bank tab but must survive loading, and the opened state of the saved tab
    // must be kept. The soft tab is absent from the file, so it is added unopened.
    WritePlayer(R"({"UiElements":{"Other":{"IsOpened":false},")" + hard + R"(":{"IsOpened":true}}})");
    Start();
    elements = Model<UiElementCollection>(Entities::UiElements);
    EXPECT_EQ(elements->Serialize(), engine::Json({{"Other", {{"IsOpened", false}}},
                                                   {hard, {{"IsOpened", true}}},
                                                   {soft, {{"IsOpened", false}}}}));
}

TEST_F(PlayerModelsTest, ModelsShareTheContextBusAndGuardedOperationsPublishOnce) {
    Start();
    const auto level = Model<CurrentLevel>(Entities::CurrentLevel);
    const auto purchases = Model<PurchasesModel>(Entities::Purchases);
    int heard = 0;
    // A local class cannot use the local variables of the enclosing function, so the counter is
    // passed in as a pointer.
    struct Listener {
        int* heard;
        void On(const std::shared_ptr<CurrentLevelCategories::LevelChangedMessage>&) { ++*heard; }
    } listener{&heard};
    using Handler =
        Game::BusinessLogic::MessageBus::MessageBus::Handler<CurrentLevelCategories::LevelChangedMessage>;
    // The same object and method are attached twice, once through each model. Both calls reach one
    // bus, which refuses the duplicate with null, so the single SetLevel below is heard once and
    // not twice.
    const auto first =
        level->Attach<CurrentLevelCategories::LevelChangedMessage>(Handler(&listener, &Listener::On));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(
        purchases->Attach<CurrentLevelCategories::LevelChangedMessage>(Handler(&listener, &Listener::On)),
        nullptr);
    level->SetLevel(level->CurrentLevelIndex());  // the same value still publishes
    EXPECT_EQ(heard, 1);
    // The subscription was made through the level model but is removed through the purchases
    // model, which again works because the bus is shared. The type argument on the next line is
    // spelled out since nullptr gives nothing to deduce it from.
    EXPECT_TRUE(purchases->Detach(first));
    EXPECT_FALSE(purchases->Detach<CurrentLevelCategories::LevelChangedMessage>(nullptr));

    const auto messages = Count<PurchasesCategories::PurchasesMessage>();
    // Five calls, three messages: the first soft purchase, "b" and "a". The repeats change nothing
    // and stay silent, and the saved list keeps the order of purchase without being sorted.
    purchases->SoftBoughtFirstTime();
    purchases->SoftBoughtFirstTime();
    purchases->SetNonConsumableBought("b");
    purchases->SetNonConsumableBought("a");
    purchases->SetNonConsumableBought("b");
    EXPECT_EQ(*messages, 3);
    EXPECT_EQ(purchases->Serialize()["NonConsumableBought"], engine::Json({"b", "a"}));
    // Two different failures: a missing key raises KeyNotFoundException, while a child that exists
    // but has another type raises InvalidCastException.
    EXPECT_THROW(level->GetChild<CurrentLevel>("x"), engine::KeyNotFoundException);
    EXPECT_THROW(Model<OfferCollection>(Entities::Offers)->GetChild<CurrentLevel>("CouponOffer"),
                 engine::InvalidCastException);
}

// Records that the offer predicates, the slot machine or the weapon collections could not use fail
// when they load (or when the collections are built over them), naming the file and the key.
TEST_F(PlayerModelsTest, RecordsTheModelsCannotUseFailNamingFileAndKey) {
    using Game::BusinessLogic::Models::RecordWeaponChecks;
    // Wraps list entries in the container's JSON. The numeric keys select the offer: in the cases
    // below 1 is CouponOffer, 4 DailyRewardOffer, 5 StartPackOffer, 6 MasterPackOffer, 13
    // RateUsOffer and 16 GetPercentWeaponOffer.
    const auto offers = [](const char* entries) {
        return engine::Json::parse(std::string(R"({"OfferConfigs": {"list": [)") + entries + "]}}");
    };
    const auto slots = [](const char* members) {
        return engine::Json::parse(std::string("{") + members + "}");
    };
    // Deliberately left open after the "Slot1" entry: a case either closes the list and the object
    // with "]}" or appends another collection first.
    const auto cards = R"("cardsCollections": {"list": [
        {"key": "Slot1", "value": {"cardDatas": {"list": [{"key": "c1", "value": {}}, {"key": "c2", "value": {}}]}}})";
    // The file and the problem are searched for as parts of the error's file name and text, while
    // the key must match exactly.
    struct Case {
        const char* name;
        engine::Json offers;
        engine::Json slots;
        std::string file;
        std::string key;
        std::string problem;
    };
    // Each case spoils one record and takes the other from the fixture, so the reported fault can
    // have just one source. Positions in the keys count from 0: in WeaponPackDataList, "Axe" at
    // [0] is configured and passes, so the error must name [1], where "Ghost" stands.
    const Case cases[] = {
        {"coupon of the base class", offers(R"({"key": 1, "value": {"Cooldowns": [60]}})"), SlotsJson(),
         "Configs/Offers", "OfferConfigs", "CouponOffer must be a FreeTicketOfferConfig"},
        {"pack of another class", offers(R"({"key": 5, "value": {"$type": "RateUsOfferConfig"}})"),
         SlotsJson(), "Configs/Offers", "OfferConfigs", "StartPackOffer must be a PackOfferConfig"},
        {"null entry", offers(R"({"key": 13, "value": null})"), SlotsJson(), "Configs/Offers", "OfferConfigs",
         "RateUsOffer is null"},
        {"daily gift without a cycled list",
         offers(
             R"({"key": 4, "value": {"$type": "DailyRewardOfferConfig", "DailyRewardCycledDataList": []}})"),
         SlotsJson(), "Configs/Offers", "OfferConfigs", "non-empty DailyRewardCycledDataList"},
        {"card id in two collections", OffersJson(), slots(R"("cardsCollections": {"list": [
            {"key": "Slot1", "value": {"cardDatas": {"list": [{"key": "c1", "value": {}}]}}},
            {"key": "Axe", "value": {"cardDatas": {"list": [{"key": "c1", "value": {}}]}}}]})"),
         "Configs/Slots", "cardsCollections", "\"c1\" is in the collections of \"Slot1\" and \"Axe\""},
        {"a single card id", OffersJson(), slots(R"("cardsCollections": {"list": [
            {"key": "Slot1", "value": {"cardDatas": {"list": [{"key": "c1", "value": {}}]}}}]})"),
         "Configs/Slots", "cardsCollections", "at least two distinct card ids"},
        {"first unlockable weapon without cards", OffersJson(),
         slots((std::string(R"("firstUnlockableWeaponId": "Axe", )") + cards + "]}").c_str()),
         "Configs/Slots", "firstUnlockableWeaponId", "\"Axe\" has no cards collection"},
        {"pack weapon not configured",
         offers(
             R"({"key": 6, "value": {"$type": "MasterPackOfferConfig", "WeaponPackDataList": [{"id": "Axe"},
                                                                                    {"id": "Ghost"}]}})"),
         SlotsJson(), RecordWeaponChecks::OffersFile,
         "OfferConfigs[MasterPackOffer].WeaponPackDataList[1].id", "\"Ghost\" is not configured"},
        {"daily weapon not configured", offers(R"({"key": 4, "value": {"$type": "DailyRewardOfferConfig",
            "DailyRewardCycledDataList": [{"$type": "WeaponDailyRewardData", "id": "Ghost"}]}})"),
         SlotsJson(), RecordWeaponChecks::OffersFile,
         "OfferConfigs[DailyRewardOffer].DailyRewardCycledDataList[0].id", "\"Ghost\" is not configured"},
        {"percent weapon not configured",
         offers(R"({"key": 16, "value": {"$type": "GetPercentWeaponOfferConfig",
            "weaponInfos": {"list": [{"key": "Ghost", "value": {}}]}}})"),
         SlotsJson(), RecordWeaponChecks::OffersFile,
         "OfferConfigs[GetPercentWeaponOffer].weaponInfos[Ghost]", "\"Ghost\" is not configured"},
        {"cards of a weapon not configured", OffersJson(),
         slots((std::string(cards) + R"(,
            {"key": "Ghost", "value": {"cardDatas": {"list": [{"key": "g1", "value": {}}]}}}]})")
                   .c_str()),
         RecordWeaponChecks::SlotsFile, "cardsCollections[Ghost]", "\"Ghost\" is not configured"},
        {"slot-machine weapon without cards", OffersJson(), slots(R"("cardsCollections": {"list": []})"),
         RecordWeaponChecks::SlotsFile, "cardsCollections", "\"Slot1\" has no cards collection"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Quit accepts having no context, as in the first round or after a failed Start. Unloading
        // matters as much: a record still held from the previous launch would be used in place of
        // the file written below.
        Quit();
        engine::Resources::UnloadAll();
        // Both files are written in each round, because the previous case may have left a broken
        // one behind.
        WriteResource("Configs/Offers", test.offers);
        WriteResource("Configs/Slots", test.slots);
        if (const auto error = TobbleTestSupport::Caught<engine::ContentException>(
                [&] { Start(); }, ::testing::Message() << "no failure")) {
            EXPECT_NE(error->File().find(test.file), std::string::npos) << error->File();
            EXPECT_EQ(error->Key(), test.key);
            EXPECT_NE(std::string(error->what()).find(test.problem), std::string::npos) << error->what();
        }
    }
    // The stand-in records pass.
    Quit();
    engine::Resources::UnloadAll();
    WriteResource("Configs/Offers", OffersJson());
    WriteResource("Configs/Slots", SlotsJson());
    // Also shows that a launch can succeed after the failed ones once the good records are back.
    EXPECT_NO_THROW(Start());
}

// The roulette's fragment items and the purchases' weapon rewards name weapons of the collection that
// pays them, and the three subscriptions have ids with buy info; a fault names the file and the key.
TEST_F(PlayerModelsTest, RouletteAndPurchaseRecordsNamingWeaponsOfTheWrongRouteFail) {
    using Game::BusinessLogic::Models::RecordWeaponChecks;
    // The pool weapon ends up at randomizedRouletteDataContainer[-1][1], after the currency item
    // at [0], and the fixed one at hardCodedRouletteItems[3]. Here -1 and 3 are map keys and the 1
    // is a list position, which is how the expected error keys read.
    const auto roulette = [](const std::string& poolWeapon, const std::string& fixedWeapon) {
        return engine::Json::parse(R"({"countRandomItems": 7, "randomizedRouletteDataContainer": {"list": [
            {"key": -1, "value": [{"$type": "CurrencyRouletteData", "rewardAmounts": [50], "weight": 30},
                                  {"$type": "WeaponRouletteData", "rewardAmounts": [1], "weight": 5,
                                   "weaponId": ")" +
                                   poolWeapon + R"("}]}]},
            "hardCodedRouletteItems": {"list": [{"key": 3, "value": {"$type": "WeaponRouletteData",
                "rewardAmounts": [1], "weaponId": ")" +
                                   fixedWeapon + R"("}}]}})");
    };
    // Buy info exists for the three usual subscription ids, so the yearly argument selects the
    // fault: an empty text has no id, "sub.lifetime" has an id without buy info, and "sub.yearly"
    // is accepted. The weapon is the second reward of "starter", hence the key
    // purchasesData[starter][1].
    const auto purchases = [](const std::string& weapon, const std::string& yearly) {
        return engine::Json::parse(R"({"weeklySubscriptionPurchaseId": "sub.weekly",
            "monthlySubscriptionPurchaseId": "sub.monthly", "yearlySubscriptionPurchaseId": ")" +
                                   yearly + R"(",
            "purchasesData": {"list": [{"key": "coins", "value": [{"type": 0, "count": 500}]},
                {"key": "starter", "value": [{"type": 0, "count": 100}, {"type": 2, "weaponId": ")" +
                                   weapon + R"("}]}]},
            "buyInfoData": {"list": [{"key": "sub.weekly", "value": {}}, {"key": "sub.monthly", "value": {}},
                                     {"key": "sub.yearly", "value": {}}]}})");
    };
    struct Case {
        const char* name;
        engine::Json roulette;
        engine::Json purchases;
        std::string file;
        std::string key;
        std::string problem;
    };
    // The arguments that are not under test hold accepted values: "Frag" in both roulette places,
    // "Prem" or "Try" as the reward. "Axe" exists but belongs to the coin route, and it fails with
    // the same wording as "Ghost", which does not exist at all.
    const Case cases[] = {
        {"pool fragment item of a coin weapon", roulette("Axe", "Frag"), purchases("Prem", "sub.yearly"),
         RecordWeaponChecks::RouletteFile, "randomizedRouletteDataContainer[-1][1].weaponId",
         "\"Axe\" is not in \"FragmentWeapons\""},
        {"fixed fragment item not configured", roulette("Frag", "Ghost"), purchases("Prem", "sub.yearly"),
         RecordWeaponChecks::RouletteFile, "hardCodedRouletteItems[3].weaponId",
         "\"Ghost\" is not in \"FragmentWeapons\""},
        {"weapon reward of a fragment weapon", roulette("Frag", "Frag"), purchases("Frag", "sub.yearly"),
         RecordWeaponChecks::PurchasesFile, "purchasesData[starter][1].weaponId",
         "\"Frag\" is not in \"RealCurrencyWeapons\""},
        {"subscription without an id", roulette("Frag", "Frag"), purchases("Try", ""),
         RecordWeaponChecks::PurchasesFile, "yearlySubscriptionPurchaseId", "has no purchase id"},
        {"subscription without buy info", roulette("Frag", "Frag"), purchases("Try", "sub.lifetime"),
         "Configs/Purchases", "buyInfoData", "\"sub.lifetime\" has no buy info"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Quit();
        engine::Resources::UnloadAll();
        // SetUp does not write these two records. Once written they are loaded at Start, while the
        // offers and slots from SetUp stay valid throughout.
        WriteResource("Configs/Roulette", test.roulette);
        WriteResource("Configs/Purchases", test.purchases);
        if (const auto error = TobbleTestSupport::Caught<engine::ContentException>(
                [&] { Start(); }, ::testing::Message() << "no failure")) {
            EXPECT_NE(error->File().find(test.file), std::string::npos) << error->File();
            EXPECT_EQ(error->Key(), test.key);
            EXPECT_NE(std::string(error->what()).find(test.problem), std::string::npos) << error->what();
        }
    }
    // Fragment items of a "Fragment" weapon and weapon rewards of "Premium" and "TryNow" weapons pass.
    for (const char* weapon : {"Prem", "Try"}) {
        SCOPED_TRACE(weapon);
        Quit();
        engine::Resources::UnloadAll();
        // The roulette stays the same in both rounds, so what is tried here is the route of the
        // reward weapon.
        WriteResource("Configs/Roulette", roulette("Frag", "Frag"));
        WriteResource("Configs/Purchases", purchases(weapon, "sub.yearly"));
        EXPECT_NO_THROW(Start());
    }
}

}  // namespace
}  // namespace PlayerDataTests
