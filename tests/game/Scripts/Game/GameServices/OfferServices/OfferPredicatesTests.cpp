/*
 * Checks which offer the offer service picks for the result screen, the menu tabs and the main UI
 * as the state of its neighbours changes. A test adds offer records as JSON text, each with a
 * fresh cell, then calls Initialize, then changes models, level, time or weapons and asks again.
 * The fixture keeps pointers to the same objects the service reads, so a change takes effect at
 * the next question. Records go in before Initialize, which is when the tests expect the service
 * to have its offer lists ready.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/FreeTicketOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/SameWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/BloodModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/LevelServices/LevelService.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "tests/game/Scripts/Game/GameServices/OfferServices/OfferServiceFixture.h"

namespace {

using namespace OfferTesting;
namespace D = Game::BusinessLogic::Descriptions;
namespace OD = Game::BusinessLogic::Descriptions::OfferDescriptions;
namespace M = Game::BusinessLogic::Models;

// Builds a config through the same content reader that loads shipped files, so a test's field
// names must match the real format. "Offer.json" only labels the text; no file of that name is
// opened.
template <class T>
std::shared_ptr<T> Record(const std::string& text) {
    auto record = std::make_shared<T>();
    const auto json = engine::ContentReader::Parse(text, "Offer.json");
    engine::ContentReader reader("Offer.json", json);
    reader.Read(*record);
    return record;
}

// A character whose death is triggered by hand. Note the two similar names: killed is the event,
// killed_ is the state behind IsKilled.
class Characters final : public Game::GameServices::CharacterServices::ICharacterService {
public:
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    bool IsKilled() const override { return killed_; }
    void KnockOut() {
        // The state is set before the event fires, so a handler that asks IsKilled already gets
        // true. It stays true until the test resets it, since nothing here respawns the character.
        killed_ = true;
        killed.Invoke("Pistol", nullptr);
    }
    SpawnedEvent spawned;
    KilledEvent killed;
    bool killed_ = false;
};

using Switcher = Game::Weapons::WeaponSwitch::WeaponSwitcher;

// The offer service with the neighbours its predicates read: the level service, the subscription
// (from the saved flag), the roulette model and record, the blood and social models, the seven weapon
// collections, the character and the weapon switcher.
class OfferPredicatesTest : public OfferServiceTest {
protected:
    void SetUp() override {
        // The base fixture goes first; what follows adds neighbours to the context and configs it
        // provides.
        OfferServiceTest::SetUp();
        namespace GS = Game::GameServices;
        Services::CreateServiceSingleton<GS::LevelServices::LevelService, GS::LevelServices::LevelService>(
            levels);
        // No pointer to this service is kept, because tests drive it through the subscription
        // model's WasSubscribed flag.
        Services::CreateServiceSingleton<GS::SubscriptionServices::SubscriptionService,
                                         GS::SubscriptionServices::SubscriptionService>(
            std::make_shared<GS::SubscriptionServices::SubscriptionService>());
        Services::CreateServiceSingleton<GS::CharacterServices::ICharacterService, Characters>(characters);
        Services::CreateServiceSingleton<Game::Weapons::WeaponSwitch::WeaponSwitcher, Switcher>(switcher);
        // The loader ignores the path and hands out the fixture's own object, so a test can edit
        // the roulette after set-up and the service sees the change. It captures the fixture,
        // which therefore has to be alive whenever a load happens.
        engine::Resources::RegisterLoader<D::RouletteConfig>([this](const std::string&) { return roulette; });
        configs->rouletteConfig = engine::AssetRef<D::RouletteConfig>("Configs/Roulette/Test");
        context->Put<M::SubscriptionModel>("SubscriptionModel", subscription);
        context->Put<M::RouletteModel>("Roulette", rouletteModel);
        context->Put<M::BloodModel>("Blood", blood);
        context->Put<M::SocialNetModel>("Social", social);
        // Every weapon type gets an empty collection. It is stored twice, in the context for the
        // service and in the map for the test, which later fills it with Hold.
        for (const auto& type : M::WeaponCollection::weaponTypes()) {
            auto collection = std::make_shared<HeldWeapons>("Test");
            context->Put<M::WeaponCollection>(type, collection);
            collections[type] = collection;
        }
    }
    // An entry read from its record text and a fresh cell. Without its own cooldowns the cell switches
    // on at once and stays on for a long time.
    template <class T>
    std::shared_ptr<T> AddRecord(Offer type, const std::string& fields) {
        // The default is left out when the fields bring their own "Cooldowns", so the key does not
        // occur twice. The search is case-sensitive, and "cooldownResultCoupon" does not count as
        // a match.
        const std::string phases =
            fields.find("Cooldowns") == std::string::npos ? R"("Cooldowns": [0], )" : "";
        // The fields are pasted right after a closing bracket and must start with a comma. For
        // example, the fields , "Priority": 7 give {"Cooldowns": [0], "CellShowingTimes": [0,
        // 100000], "Priority": 7}.
        auto config = Record<T>("{" + phases + R"("CellShowingTimes": [0, 100000])" + fields + "}");
        container->OfferConfigs().Add(type, config);
        // The cell is filed under the offer type's name. Adding a type again replaces its cell,
        // and with it any activation made earlier.
        cells->cells[M::OfferTypeNames::Name(type)] = std::make_shared<OfferModel>();
        return config;
    }
    std::shared_ptr<Game::GameServices::LevelServices::LevelService> levels =
        std::make_shared<Game::GameServices::LevelServices::LevelService>();
    std::shared_ptr<Characters> characters = std::make_shared<Characters>();
    std::shared_ptr<Switcher> switcher = std::make_shared<Switcher>();
    std::shared_ptr<D::RouletteConfig> roulette = std::make_shared<D::RouletteConfig>();
    std::shared_ptr<M::SubscriptionModel> subscription = std::make_shared<M::SubscriptionModel>();
    std::shared_ptr<M::RouletteModel> rouletteModel = std::make_shared<M::RouletteModel>();
    std::shared_ptr<M::BloodModel> blood = std::make_shared<M::BloodModel>();
    std::shared_ptr<M::SocialNetModel> social = std::make_shared<M::SocialNetModel>();
    std::map<std::string, std::shared_ptr<HeldWeapons>> collections;
};

// Walks the edges of the coupon cooldown. Unsubscribed, 90 seconds is still too early and 91 is
// enough; subscribed, the limit grows to 240.003 seconds, so 240 fails and 241 passes.
TEST_F(OfferPredicatesTest, CouponCooldownIsStrictlyGreaterAndLongerWhileSubscribed) {
    AddRecord<OD::FreeTicketOfferConfig>(Offer::CouponOffer,
                                         R"(, "ResultScreenPriority": 1, "cooldownResultCoupon": 90)");
    service->Initialize();
    // Marks the roulette result as shown at the start time, so the seconds in each case are
    // exactly the time since then.
    rouletteModel->LastTimeSinceShownResultRoulette(start);
    struct Case {
        int countForCoupon;
        bool subscribed;
        int secondsSinceShown;
        Offer expected;
    };
    // 90 x 2.6667f is 240.003 s.
    const std::vector<Case> cases = {
        {0, false, 0, Offer::CouponOffer},  {1, false, 0, Offer::None}, {1, false, 90, Offer::None},
        {1, false, 91, Offer::CouponOffer}, {1, true, 91, Offer::None}, {1, true, 240, Offer::None},
        {1, true, 241, Offer::CouponOffer},
    };
    for (const auto& c : cases) {
        levels->LevelCountForCoupon(c.countForCoupon);
        subscription->WasSubscribed(c.subscribed);
        At(c.secondsSinceShown);
        // The text after the check names the failing row, which the loop would otherwise hide.
        EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), c.expected)
            << c.countForCoupon << " levels, subscribed " << c.subscribed << ", " << c.secondsSinceShown
            << " s";
    }

    // A level with a fixed roulette item always offers the ticket.
    auto fixed = std::make_shared<D::RouletteDescriptions::CurrencyRouletteData>();
    // The item is filed under level 4 and the current level is set to match. Time goes back to 0
    // seconds, while the last case left a count of 1 and an active subscription, so the cooldown
    // alone would give None and the ticket can only come from the fixed item.
    roulette->HardCodedRouletteItems().Add(4, fixed);
    level->CurrentLevelIndex(4);
    At(0);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::CouponOffer);
}

// Uses the real content files, so it also fails when a shipped record can no longer be read or
// moves to another offer list.
TEST_F(OfferPredicatesTest, ShippedRecordsOfferAFreshSaveTheTicketAtTheFirstKnockOut) {
    // Reads into an existing object instead of returning a new one, because the service's
    // neighbours already hold the container and the roulette config. The path is relative, so the
    // test depends on the working directory.
    const auto read = [](const std::string& path, auto& record) {
        const std::string file = "content/Resources/" + path + ".json";
        const auto json = engine::ContentReader::Parse(engine::File::ReadAllText(file), file);
        engine::ContentReader reader(file, json);
        reader.Read(record);
    };
    read("Configs/Economy/OffersConfigsContainer", *container);
    read("Configs/Economy/RouletteConfig", *roulette);
    // Shipped records do not pass through AddRecord, so each one gets its cell here.
    for (const auto& [type, config] : container->OfferConfigs().Dictionary()) {
        cells->cells[M::OfferTypeNames::Name(type)] = std::make_shared<OfferModel>();
    }
    service->Initialize();
    // These sizes follow from the shipped container. Adding or removing an offer there means
    // changing the numbers here.
    EXPECT_EQ(service->resultScreenOffers.size(), 10u);
    EXPECT_EQ(service->weaponCategoriesTabOffers.size(), 6u);
    EXPECT_EQ(service->mainUiOffers.size(), 2u);
    EXPECT_EQ(service->weaponTabOffers.size(), 1u);
    // The first knock-out: the level count has moved on and the ticket was never shown.
    levels->LevelCountForCoupon(1);
    level->CurrentLevelIndex(1);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::CouponOffer);
}

// The offer needs 3 level changes in a row with the same weapon, and that weapon must still be in
// the hand when the question is asked.
TEST_F(OfferPredicatesTest, SameWeaponCountsLevelChangesWithOneWeaponInTheHand) {
    AddRecord<OD::SameWeaponOfferConfig>(Offer::SameWeaponOffer, R"(, "KoIntervalToShowOffer": 3)");
    service->Initialize();
    // Weapon objects in a headless scene of the test's own, held through the switcher.
    std::optional<engine::Engine> scene;
    // The engine has to exist before the scene and its objects are created, and it must stay alive
    // while the switcher points at weapons in that scene.
    scene.emplace();
    engine::SceneManager::CreateScene("Game");
    const auto weapon = [](const char* id) {
        auto* item = engine::GameObject::Create(id)->AddComponent<Game::Weapons::WeaponItem>();
        item->Initialize(id, nullptr);
        return item;
    };
    auto* pistol = weapon("Pistol");
    auto* bat = weapon("Bat");
    // Publishes on the context's bus, which is where the service listens; changing the level index
    // alone would not be counted.
    const auto levelChanged = [&] {
        context->MessageBus().Publish(std::make_shared<OfferService::LevelChangedMessage>());
    };
    switcher->SetWeaponAsActive(pistol);
    levelChanged();  // a new weapon: count 1
    levelChanged();
    // Two changes with the pistol are one short of the interval; the next one reaches 3.
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
    levelChanged();
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::SameWeaponOffer);
    switcher->SetWeaponAsActive(bat);  // not the counted weapon any more
    // No level change has happened since the offer was valid, so this None comes from comparing
    // the weapon in the hand with the counted one at the time of asking.
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
    levelChanged();                        // starts again at 1
    switcher->DestroyAllWeaponElements();  // the bare finger counts as the same
    // The bat counted 1, the hand is then emptied, and this change makes 2 instead of starting
    // over. The following one makes 3 and brings the offer back.
    levelChanged();
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
    levelChanged();
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::SameWeaponOffer);
}

// Follows two packs through their purchase. The start pack holds the pistol and belongs to level
// 2; the master pack holds the bat and the axe and belongs to level 3.
TEST_F(OfferPredicatesTest, StartThenMasterPackByTheWeaponsTheyHold) {
    AddRecord<OD::PackOfferConfig>(Offer::StartPackOffer,
                                   R"(, "Priority": 5, "ResultScreenKoRequirements": [2],
                                   "WeaponPackDataList": [{"simpleResourceType": 2, "id": "Pistol"}])");
    AddRecord<OD::PackOfferConfig>(Offer::MasterPackOffer,
                                   R"(, "Priority": 5, "ResultScreenKoRequirements": [3],
                                   "WeaponPackDataList": [{"simpleResourceType": 2, "id": "Bat"},
                                                          {"simpleResourceType": 2, "id": "Axe"}])");
    // The second argument of Hold says whether the weapon is taken. Both weapons start as known to
    // a collection but not taken, so neither pack is complete.
    collections["RealCurrencyWeapons"]->Hold("Pistol", false);
    collections["CurrencyWeapons"]->Hold("Bat", false);
    service->Initialize();
    const auto take = [&](const std::string& type, const std::string& id, bool taken) {
        collections[type]->Hold(id, taken);
    };
    level->CurrentLevelIndex(2);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::StartPackOffer);
    // Menu: both cells on at once on a fresh save; the master pack waits for the start pack.
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::StartPackOffer);
    EXPECT_TRUE(Cell(Offer::MasterPackOffer)->CellActivated);
    take("RealCurrencyWeapons", "Pistol", true);
    // The pistol completes the start pack, and the master pack lists only level 3, so level 2 has
    // nothing left to offer. The menu has no such level list and moves on to the master pack at
    // once.
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);  // not a master level
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::MasterPackOffer);
    level->CurrentLevelIndex(3);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::MasterPackOffer);
    // The axe is in no collection: it counts as not held, so the pack stays on offer.
    take("CurrencyWeapons", "Bat", true);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::MasterPackOffer);
    // The axe turns up in a different collection from the bat and still completes the pack, so the
    // weapons of a pack are looked for across collections. With both taken, the offer ends on both
    // screens.
    take("WatchAdWeapons", "Axe", true);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::None);
}

// Both offers share level 2, so what separates them is the promo link, the subscribed flag and the
// state of the bat.
TEST_F(OfferPredicatesTest, SocialOffersNeedAnActivePromoLink) {
    AddRecord<OD::PackOfferConfig>(Offer::SocialSubscriptionOffer,
                                   R"(, "Priority": 3, "ResultScreenKoRequirements": [2])");
    AddRecord<OD::PackOfferConfig>(Offer::GetFreeWeaponInstagramOffer,
                                   R"(, "Priority": 4, "ResultScreenKoRequirements": [2],
                                   "WeaponPackDataList": [{"simpleResourceType": 2, "id": "Bat"}])");
    service->Initialize();
    level->CurrentLevelIndex(2);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
    // One link request per offer: the second entry shows that the refusal of the first offer did
    // not end the search.
    EXPECT_EQ(service->placements, (std::vector<std::string>{"periodical_show", "periodical_show"}));

    service->promoUrl = "https://example.invalid/page";
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::SocialSubscriptionOffer);
    // Once the player has subscribed, the subscription offer drops out and the weapon offer takes
    // its place at the same level.
    social->SubscribedToInstagram(true);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::GetFreeWeaponInstagramOffer);
    collections["WatchAdWeapons"]->Hold("Bat", false);  // held but not taken: still offered
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::GetFreeWeaponInstagramOffer);
    // Taking the weapon removes the last candidate, although the promo link is still active.
    collections["WatchAdWeapons"]->Hold("Bat", true);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
}

// A single purchase flag has to end the offer in two places, the result screen and the menu tab,
// which use different conditions to show it.
TEST_F(OfferPredicatesTest, BloodOffersStopOnceBought) {
    AddRecord<OfferConfigBase>(Offer::BloodOffer,
                               R"(, "ResultScreenKoRequirements": [2], "CellRequiredCountKo": 1)");
    service->Initialize();
    level->CurrentLevelIndex(2);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::BloodOffer);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::BloodOffer);
    blood->IsBought(true);
    EXPECT_EQ(service->GetResultScreenOfferType(false, nullptr), Offer::None);
    EXPECT_EQ(service->GetMenuScreenWeaponCategoriesTabOffer(), Offer::None);
}

// Covers the two main UI offers and how a knock-out brings them back. Both have priority 2, and
// try-for-free is listed first although its record was added second.
TEST_F(OfferPredicatesTest, HudSlotsButtonComesBackAfterEveryKnockOutAndTryForFreeNeedsAWeapon) {
    AddRecord<OfferConfigBase>(Offer::SlotsRouletteOffer, R"(, "Priority": 2)");
    AddRecord<OfferConfigBase>(Offer::TryForFreeWeaponRewardedVideoOffer, R"(, "Priority": 2)");
    // Switched on before Initialize on purpose; a cell that was off from the start could not show
    // that the service turns it off.
    Cell(Offer::SlotsRouletteOffer)->ActivateCell(true);
    service->Initialize();
    EXPECT_FALSE(Cell(Offer::SlotsRouletteOffer)->CellActivated);  // switched off at construction
    EXPECT_EQ(service->GetMainUiOfferType(2), (std::vector<Offer>{Offer::SlotsRouletteOffer}));

    // The locked weapon's id is what makes try-for-free possible; before this line only the slots
    // button is offered.
    switcher->RandomLockedWeaponId("Axe");
    EXPECT_EQ(service->GetMainUiOfferType(2),
              (std::vector<Offer>{Offer::TryForFreeWeaponRewardedVideoOffer, Offer::SlotsRouletteOffer}));
    // For this offer an activated cell means it has been used, so it disappears until a knock-out
    // resets the cell.
    Cell(Offer::TryForFreeWeaponRewardedVideoOffer)->ActivateCell(true);  // a watched video
    EXPECT_EQ(service->GetMainUiOfferType(2), (std::vector<Offer>{Offer::SlotsRouletteOffer}));

    // Two rounds show that the service goes on reacting after the first knock-out.
    for (int knockOut = 0; knockOut < 2; ++knockOut) {
        characters->KnockOut();
        EXPECT_FALSE(Cell(Offer::TryForFreeWeaponRewardedVideoOffer)->CellActivated);
        EXPECT_TRUE(service->GetMainUiOfferType(2).empty());  // the character is down
        // Stands in for a respawn. Only the flag is reset and no event fires, so the offers return
        // because IsKilled is asked again at each call.
        characters->killed_ = false;
        EXPECT_EQ(service->GetMainUiOfferType(2),
                  (std::vector<Offer>{Offer::TryForFreeWeaponRewardedVideoOffer, Offer::SlotsRouletteOffer}));
    }
}

// The premium offer sits alone in the weapon tab, so the subscription flag by itself decides
// between the offer and None.
TEST_F(OfferPredicatesTest, PremiumShowsOnlyWithoutSubscription) {
    AddRecord<OfferConfigBase>(Offer::PremiumOffer, R"(, "Priority": 7)");
    service->Initialize();
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(service->weaponTabOffers.size(), 1u);
    EXPECT_EQ(service->weaponTabOffers[0]->Priority(), 7);
    EXPECT_EQ(service->GetMenuScreenWeaponTabOffer(), Offer::PremiumOffer);
    subscription->WasSubscribed(true);
    EXPECT_EQ(service->GetMenuScreenWeaponTabOffer(), Offer::None);
}

// The records bring a first cooldown of 600 seconds, yet only 1 second has passed since the start
// time. The cells can switch on only because a fresh stamp lies far enough in the past for the
// cooldown to be over.
TEST_F(OfferPredicatesTest, FreshSaveSwitchesEveryTogglingMenuCellOnAtItsFirstEvaluation) {
    AddRecord<OfferConfigBase>(Offer::BloodOffer, R"(, "Cooldowns": [600, 3600])");
    AddRecord<OD::PackOfferConfig>(Offer::StartPackOffer, R"(, "Cooldowns": [600, 3600])");
    AddRecord<OD::PackOfferConfig>(Offer::MasterPackOffer, R"(, "Cooldowns": [600, 3600])");
    At(1);  // a fresh save's stamps are the earliest date
    service->Initialize();
    // Called for its side effect; the returned offer is ignored. All three cells must be evaluated
    // even though the first suitable one would be enough for an answer.
    service->GetMenuScreenWeaponCategoriesTabOffer();
    for (const auto type : {Offer::BloodOffer, Offer::StartPackOffer, Offer::MasterPackOffer}) {
        EXPECT_TRUE(Cell(type)->CellActivated) << M::OfferTypeNames::Name(type);
    }
}

}  // namespace
