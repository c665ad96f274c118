#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders/Results/ResultContent.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/GameServices/EconomicServices/IEconomicsService.h"
#include "game/Scripts/Game/GameServices/KoServices/KoService.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/WeaponServices/PercentWeaponsService.h"
#include "game/Scripts/Ui/Popups/Ko/AwesomeKoPopupAnimation.h"
#include "game/Scripts/Ui/Popups/Ko/ExtremeKoPopupAnimation.h"
#include "game/Scripts/Ui/Popups/Ko/IKoFollowUpPopup.h"
#include "game/Scripts/Ui/Popups/Ko/IRouletteRewardScreen.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopupPlugAnimation.h"
#include "game/Scripts/Ui/Popups/PercentWeapon/GetPercentWeaponPopup.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

namespace PopupsTests {
namespace {

using Game::BusinessLogic::Models::OfferType;
using Ui::Popups::Ko::KoPopup;
using TobbleKoType = KoPopup::TobbleKoType;

double Now() {
    return engine::Time::GameTimeAsDouble();
}

// The result-screen offer, with the time of each question and its exclusions.
class FollowUps final : public Game::GameServices::OfferServices::OfferService {
public:
    OfferType GetResultScreenOfferType(bool, const std::vector<OfferType>* excluded) override {
        asked.push_back(Now());
        exclusions.push_back(excluded ? *excluded : std::vector<OfferType>{});
        if (excluded != nullptr && !answersAfter.empty()) {
            return answersAfter.front();
        }
        return offer;
    }
    OfferType offer = OfferType::None;
    std::vector<OfferType> answersAfter;
    std::vector<double> asked;
    std::vector<std::vector<OfferType>> exclusions;
};

class Economics final : public Game::GameServices::EconomicServices::IEconomicsService {
public:
    float LastSoftCoinTotalReward() const override { return coins; }
    void CalculateHitCoins(
        const std::string&,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&,
        float) override {}
    void CalculateKillCoins() override {}
    void AddKoDoubleMultiplicator() override {}
    bool HasKoMultiplicator() const override { return false; }
    float GetKoMultiplicator() const override { return 1.0f; }
    float coins = 12.9f;
};

// Stands in for the percent-weapon popup: records the follow-up it is given.
class PercentStandIn final : public Ui::UiManager::EffectGuiBehaviour,
                             public Ui::Popups::Ko::IKoFollowUpPopup {
public:
    PercentStandIn(engine::GameObject* templateObject, engine::RectTransform* parent, WindowType type)
        : EffectGuiBehaviour(templateObject, parent, type) {}
    using EffectGuiBehaviour::Initialize;
    void Initialize(OfferType next) override { nextKo = next; }
    static inline OfferType nextKo = OfferType::None;
};

class KoPopupTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        Content::ResultContent::Register();
        Ui::UiManager::PopupMap::Register<PercentStandIn>(WindowType::GetPercentWeaponOffer);
        ui->popups->container.popupsContainer.Set(
            WindowType::Ko, engine::AssetRef<engine::GameObject>(Content::ResultContent::KoPopupPath));
        ui->popups->container.popupsContainer.Set(
            WindowType::GetPercentWeaponOffer,
            engine::AssetRef<engine::GameObject>(Content::PopupsContent::LoaderPopupPath));
        Services::CreateServiceSingleton<Game::GameServices::OfferServices::OfferService, FollowUps>(
            followUps);
        Services::CreateServiceSingleton<Game::GameServices::EconomicServices::IEconomicsService, Economics>(
            economics);
        PercentStandIn::nextKo = OfferType::None;
    }

    // Brings the distinct weapons used on the character up to the count (the shipped grades start
    // at 1, 3, 5 and 8 weapons).
    void UseWeapons(int count) {
        if (!koService) {
            koService = std::make_shared<Game::GameServices::KoServices::KoService>();
            Services::CreateServiceSingleton<Game::GameServices::KoServices::KoService,
                                             Game::GameServices::KoServices::KoService>(koService);
        }
        for (int i = koService->GetCountWeapons(); i < count; ++i) {
            koService->OnTobbleDamaged("weapon" + std::to_string(i), nullptr);
        }
    }

    // Gets the KO popup with the seams set and shows it; the show starts at `shownAt`.
    std::shared_ptr<KoPopup> OpenKo(OfferType preset = OfferType::None) {
        auto ko = ui->popups->Get<KoPopup>(WindowType::Ko);
        if (!ko) {
            ADD_FAILURE() << "no KO popup";
            return nullptr;
        }
        ko->SetSoundPlayer([this](const std::string& id) { sounds.emplace_back(id, Now() - shownAt); });
        ko->SetInterstitialRequest(
            [this](const std::string& placement, std::function<void(KoPopup::AdResult)> done) {
                interstitials.push_back(placement);
                pendingAd = std::move(done);
            });
        if (preset != OfferType::None) {
            ko->Initialize(preset);
        }
        shownAt = Now();
        ui->popups->ShowPopup(ko, WindowType::None, 0.0f);
        return ko;
    }

    bool Active(const KoPopup& ko, const char* element) const {
        engine::GameObject* object = ko.GetElement(element);
        return object != nullptr && object->ActiveInHierarchy();
    }
    double AskedAfterShow(std::size_t index = 0) const {
        return index < followUps->asked.size() ? followUps->asked[index] - shownAt : -1.0;
    }
    bool Closed() const {
        return std::count(ui->popups->hides.begin(), ui->popups->hides.end(), WindowType::Ko) > 0;
    }

    std::shared_ptr<FollowUps> followUps = std::make_shared<FollowUps>();
    std::shared_ptr<Economics> economics = std::make_shared<Economics>();
    std::shared_ptr<Game::GameServices::KoServices::KoService> koService;
    std::vector<std::pair<std::string, double>> sounds;
    std::vector<std::string> interstitials;
    std::function<void(KoPopup::AdResult)> pendingAd;
    double shownAt = 0.0;
};

// Every row of the follow-up table: what shows, whether the KO popup closes at once, whether and
// when the exit button comes (the plain Ko grade's show lasts 0.6 s, the choice 2 s later).
TEST_F(KoPopupTest, FollowUpTable) {
    struct Row {
        OfferType offer;
        const char* shownElement;  // inside the KO popup, or nullptr
        WindowType popup;          // the offer popup opened, or None
        bool canShowSkip;
        double exitAfterChoice;  // < 0: never (within the test)
    };
    const Row rows[] = {
        {OfferType::CouponOffer, "_TicketReward", WindowType::None, false, -1.0},  // level 0: a free ticket
        {OfferType::SameWeaponOffer, "_ChooseOtherWeapon", WindowType::None, true, 5.0},
        {OfferType::RateUsOffer, "_RateUs", WindowType::None, true, 5.0},
        {OfferType::BloodOffer, nullptr, WindowType::BloodOffer, true, -1.0},
        {OfferType::StartPackOffer, nullptr, WindowType::PackOffer, true, -1.0},
        {OfferType::MasterPackOffer, nullptr, WindowType::PackOffer, true, -1.0},
        {OfferType::SpecialOffer, nullptr, WindowType::SpecialX2Offer, true, -1.0},
        {OfferType::SocialSubscriptionOffer, nullptr, WindowType::SocialSubscriptionOffer, true, -1.0},
        {OfferType::GetFreeWeaponInstagramOffer, nullptr, WindowType::GetFreeWeaponInstagramOffer, true,
         -1.0},
        {OfferType::None, nullptr, WindowType::None, true, 0.0},
        {OfferType::NoAds, nullptr, WindowType::None, true, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.offer));
        ui->popups->hides.clear();
        ui->popups->shown.clear();
        followUps->asked.clear();
        followUps->offer = row.offer;
        auto ko = OpenKo();
        ASSERT_TRUE(ko);
        EXPECT_EQ(TextOf(*ko, "_ResultText"), "+12");  // 12.9 coins, truncated
        EXPECT_EQ(ko->KoType(), TobbleKoType::Ko);
        Run(2.5);
        EXPECT_TRUE(followUps->asked.empty()) << "the choice waits 2 s after the show";
        Run(0.2);
        ASSERT_EQ(followUps->asked.size(), 1u);
        EXPECT_NEAR(AskedAfterShow(), 2.6, 0.05);
        EXPECT_EQ(ko->CanShowSkipButton(), row.canShowSkip);
        if (row.shownElement != nullptr) {
            EXPECT_TRUE(Active(*ko, row.shownElement));
        }
        const bool closes = row.popup != WindowType::None;
        EXPECT_EQ(Closed(), closes);
        if (closes) {
            EXPECT_NE(std::find(ui->popups->shown.begin(), ui->popups->shown.end(), row.popup),
                      ui->popups->shown.end());
            ui->popups->active.erase(row.popup);  // the offer popup lives on its own
            for (auto& [type, popup] : ui->popups->active) {
                popup->Drop();
            }
            ui->popups->active.clear();
            continue;
        }
        // The exit button: at once without a follow-up, 5 s after a follow-up, never for a free ticket.
        if (row.exitAfterChoice == 0.0) {
            Run(0.1);
            EXPECT_TRUE(Active(*ko, "_ExitButton"));
        } else {
            Run(4.8);
            EXPECT_FALSE(Active(*ko, "_ExitButton"));
            Run(0.4);
            EXPECT_EQ(Active(*ko, "_ExitButton"), row.exitAfterChoice > 0.0);
        }
        ui->popups->Hide(WindowType::Ko);
        ko->Drop();
        ui->popups->active.clear();
    }
}

// The percent row asks again without itself and hands the answer to the percent popup; the KO
// popup closes.
TEST_F(KoPopupTest, PercentFollowUpAsksAgainWithoutItself) {
    followUps->offer = OfferType::GetPercentWeaponOffer;
    followUps->answersAfter = {OfferType::RateUsOffer};
    auto ko = OpenKo();
    Run(2.7);
    ASSERT_EQ(followUps->exclusions.size(), 2u);
    EXPECT_TRUE(followUps->exclusions[0].empty());
    EXPECT_EQ(followUps->exclusions[1], std::vector<OfferType>{OfferType::GetPercentWeaponOffer});
    EXPECT_EQ(PercentStandIn::nextKo, OfferType::RateUsOffer);
    EXPECT_EQ(ko->NextOfferType(), OfferType::RateUsOffer);
    EXPECT_TRUE(Closed());
}

// The whole path with the real percent popup: the KO popup hands over to it and closes; the popup
// runs its free reward; its close reopens the KO popup with the follow-up asked without the percent
// offer, which then shows that follow-up instead of asking again.
TEST_F(KoPopupTest, PercentFollowUpLeadsBackToTheKoWithTheNextOffer) {
    Ui::UiManager::PopupMap::Register<Ui::Popups::PercentWeapon::GetPercentWeaponPopup>(
        WindowType::GetPercentWeaponOffer);
    ui->popups->container.popupsContainer.Set(
        WindowType::GetPercentWeaponOffer,
        engine::AssetRef<engine::GameObject>(Content::ResultContent::GetPercentWeaponPopupPath));
    auto percents = std::make_shared<Game::GameServices::WeaponServices::PercentWeaponsService>();
    percents->Initialize();
    ASSERT_TRUE(percents->Model() && percents->Model()->HasCurrentWeapon());
    Services::CreateServiceSingleton<Game::GameServices::WeaponServices::PercentWeaponsService,
                                     Game::GameServices::WeaponServices::PercentWeaponsService>(percents);
    const float before = percents->Model()->CurrentWeaponPercents();
    followUps->offer = OfferType::GetPercentWeaponOffer;
    followUps->answersAfter = {OfferType::RateUsOffer};
    auto ko = OpenKo();
    Run(2.7);
    EXPECT_TRUE(Closed());
    const auto percent = std::dynamic_pointer_cast<Ui::Popups::PercentWeapon::GetPercentWeaponPopup>(
        ui->popups->TryGetActivePopup(WindowType::GetPercentWeaponOffer));
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->NextKoOfferType(), OfferType::RateUsOffer);
    Run(0.8);
    EXPECT_GT(percents->Model()->CurrentWeaponPercents(), before) << "the free reward";
    Click(*percent, "_CloseButton");
    const auto again = std::dynamic_pointer_cast<KoPopup>(ui->popups->TryGetActivePopup(WindowType::Ko));
    ASSERT_TRUE(again);
    EXPECT_NE(again, ko);
    EXPECT_EQ(again->NextOfferType(), OfferType::RateUsOffer);
    const std::size_t asked = followUps->asked.size();
    Run(0.5);
    EXPECT_EQ(followUps->asked.size(), asked) << "the preset follow-up is not asked again";
    EXPECT_TRUE(again->HasNextAction());
}

// A preset follow-up: no banner, no result panel, and the choice as soon as the background is in.
TEST_F(KoPopupTest, PresetFollowUpSkipsTheBannerAndChoosesAfterTheFade) {
    auto ko = OpenKo(OfferType::SameWeaponOffer);
    EXPECT_TRUE(ko->NeedSkipKoFx());
    EXPECT_TRUE(std::dynamic_pointer_cast<Ui::Popups::Ko::KoPopupPlugAnimation>(ko->KoAnimation()));
    EXPECT_FALSE(Active(*ko, "_KoResult"));
    Run(0.26);
    EXPECT_FALSE(Active(*ko, "_ChooseOtherWeapon"));
    Run(0.1);
    EXPECT_TRUE(Active(*ko, "_ChooseOtherWeapon"));
    EXPECT_TRUE(followUps->asked.empty()) << "a preset follow-up asks nobody";
    EXPECT_TRUE(sounds.empty());
    for (const char* banner : {"_Ko", "_AwesomeKo", "_ExtremeKo", "_UltimateKo"}) {
        EXPECT_FALSE(Active(*ko, banner)) << banner;
    }
}

// The grades by the number of weapons used: the show's end (seen as the choice 2 s later), the
// sounds and their order, and the loops.
TEST_F(KoPopupTest, GradePhases) {
    struct Row {
        int weapons;
        TobbleKoType grade;
        double showEnds;
        std::vector<std::pair<std::string, double>> sounds;
    };
    const Row rows[] = {
        {1, TobbleKoType::Ko, 0.6, {{"UI/coins_explosion", 0.0}, {"UI/KO", 0.3}, {"UI/ko_coins", 0.3}}},
        {3,
         TobbleKoType::AwesomeKo,
         0.5,
         {{"UI/coins_explosion", 0.0}, {"UI/AWESOME_KO", 0.3}, {"UI/ko_coins", 0.3}}},
        {5,
         TobbleKoType::ExtremeKo,
         0.9,
         {{"UI/coins_explosion", 0.0}, {"UI/EXTREME_KO", 0.0}, {"UI/ko_coins", 0.0}}},
        {8,
         TobbleKoType::UltimateKo,
         0.9,
         {{"UI/coins_explosion", 0.0}, {"UI/ULTIMATE_KO", 0.0}, {"UI/ko_coins", 0.0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.weapons);
        UseWeapons(row.weapons);
        sounds.clear();
        followUps->asked.clear();
        followUps->offer = OfferType::SameWeaponOffer;
        auto ko = OpenKo();
        EXPECT_EQ(ko->KoType(), row.grade);
        Run(row.showEnds + 2.0 + 0.1);
        ASSERT_EQ(followUps->asked.size(), 1u);
        // Each step of a sequence may end a frame (0.02 s) after its time.
        EXPECT_NEAR(AskedAfterShow(), row.showEnds + 2.0, 0.07);
        ASSERT_EQ(sounds.size(), row.sounds.size());
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(sounds[i].first, row.sounds[i].first);
            EXPECT_NEAR(sounds[i].second, row.sounds[i].second, 0.05) << sounds[i].first;
        }
        // Next state has lifted the result panel; the loops run on.
        Run(0.4);
        EXPECT_GT(ko->KoResult->AnchoredPosition().y, 1500.0f);
        const auto animation = ko->KoAnimation();
        if (auto* awesome = dynamic_cast<Ui::Popups::Ko::AwesomeKoPopupAnimation*>(animation.get())) {
            EXPECT_TRUE(awesome->IsLooping());
            EXPECT_FALSE(ko->AwesomeKoImage->GetGameObject().ActiveSelf());
            EXPECT_TRUE(ko->AwesomeKoHighlightImage->GetGameObject().ActiveSelf());
        }
        auto* extreme = dynamic_cast<Ui::Popups::Ko::ExtremeKoPopupAnimation*>(animation.get());
        if (extreme != nullptr) {
            EXPECT_TRUE(extreme->IsSweeping());
            EXPECT_TRUE(extreme->IsPulsing());
        }
        // The popup's close drops the animation and every loop stops.
        ui->popups->Hide(WindowType::Ko);
        EXPECT_FALSE(ko->KoAnimation());
        if (auto* awesome = dynamic_cast<Ui::Popups::Ko::AwesomeKoPopupAnimation*>(animation.get())) {
            EXPECT_FALSE(awesome->IsLooping());
        }
        if (extreme != nullptr) {
            EXPECT_FALSE(extreme->IsSweeping());
            EXPECT_FALSE(extreme->IsPulsing());
        }
        ko->Drop();
        ui->popups->active.clear();
    }
}

// Exit: one interstitial however often it is pressed; on its answer the click, the fade and the close.
TEST_F(KoPopupTest, ExitActsOnTheFirstPressOnly) {
    auto ko = OpenKo();
    Run(2.8);
    ASSERT_TRUE(Active(*ko, "_ExitButton"));
    Click(*ko, "_ExitButton");
    Click(*ko, "_ExitButton");
    EXPECT_EQ(interstitials, std::vector<std::string>{"AfterResult"});
    ASSERT_TRUE(pendingAd);
    EXPECT_FALSE(Closed());
    sounds.clear();
    pendingAd(KoPopup::AdResult::Skip);  // any answer
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_FALSE(Active(*ko, "_KoResult"));
    Run(0.2);
    EXPECT_FALSE(Closed());
    Run(0.2);
    EXPECT_EQ(std::count(ui->popups->hides.begin(), ui->popups->hides.end(), WindowType::Ko), 1);
    EXPECT_GE(ko->CurrentState(), EffectGUIBehaviourState::Hidden);
}

// The paid ticket (from the interstitial level on): the exit comes 5 s after the ticket, and
// pressing the ticket takes it away again; once open, a roulette the screen manager does not give
// closes the KO popup rather than leaving it open and invisible.
TEST_F(KoPopupTest, PaidTicketHidesTheExitAndWithoutRouletteClosesThePopup) {
    context->GetChild<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel")->SetLevel(3);
    followUps->offer = OfferType::CouponOffer;
    const auto roulette = context->GetChild<Game::BusinessLogic::Models::RouletteModel>("Player", "Roulette");
    const auto shownBefore = roulette->LastTimeSinceShownResultRoulette();
    auto ko = OpenKo();
    Run(2.7);
    ASSERT_TRUE(ko->TicketReward());
    EXPECT_FALSE(roulette->LastTimeSinceShownResultRoulette() == shownBefore);
    EXPECT_TRUE(ko->CanShowSkipButton());
    EXPECT_FALSE(ko->TicketReward()->HasFreeTicket());
    std::function<void(Ui::Popups::KoTicketReward::AdResult)> video;
    ko->TicketReward()->SetRewardedVideoRequest(
        [&video](const std::string&, std::function<void(Ui::Popups::KoTicketReward::AdResult)> done) {
            video = std::move(done);
        });
    Run(5.1);
    EXPECT_TRUE(Active(*ko, "_ExitButton"));
    Click(*ko, "_ContinueButton");
    ASSERT_TRUE(video);
    video(Ui::Popups::KoTicketReward::AdResult::Success);
    EXPECT_FALSE(ko->CanShowSkipButton());
    Run(0.4);
    EXPECT_FALSE(Active(*ko, "_ExitButton"));
    EXPECT_FALSE(Closed());
    Run(0.5 + 0.48 + 0.1);  // "open", then most of "roll"
    EXPECT_TRUE(Closed());
}

// Stands in for the roulette screen: takes the reward action the KO popup hands over.
class RouletteStandIn final : public Ui::UiManager::EffectGuiBehaviour,
                              public Ui::Popups::Ko::IRouletteRewardScreen {
public:
    RouletteStandIn() = default;
    void SetRewardGettingAction(std::function<void()> action) override {
        rewardGettingAction = std::move(action);
    }
    std::function<void()> rewardGettingAction;
};

// Gives the roulette stand-in for Roulette and records what is shown with which transition.
class RouletteScreens final : public Ui::UiManager::IUiScreenManager {
public:
    WindowType ActiveScreenType() const override { return WindowType::MainUi; }
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType type) override {
        gets.push_back(type);
        return type == WindowType::Roulette ? roulette : nullptr;
    }
    std::shared_ptr<Ui::Transitions::TransitionScreen> GetTransitionScreen(WindowType type) override {
        transitionTypes.push_back(type);
        return nullptr;
    }
    std::shared_ptr<EffectGuiBehaviour> ShowScreen(const std::shared_ptr<EffectGuiBehaviour>& screen,
                                                   const std::shared_ptr<Ui::Transitions::TransitionScreen>&,
                                                   float) override {
        shown.push_back(screen);
        return screen;
    }
    std::shared_ptr<RouletteStandIn> roulette = std::make_shared<RouletteStandIn>();
    std::vector<WindowType> gets;
    std::vector<WindowType> transitionTypes;
    std::vector<std::shared_ptr<EffectGuiBehaviour>> shown;
};

class HandoverUi final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return screens; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    std::shared_ptr<RecordingPopups> popups;
    std::shared_ptr<RouletteScreens> screens = std::make_shared<RouletteScreens>();
};

// The opened free ticket hands over to the roulette under a white transition and hides the KO
// element; the popup stays open until the roulette's reward action closes it.
TEST_F(KoPopupTest, OpenedTicketHandsOverToTheRoulette) {
    const auto handover = std::make_shared<HandoverUi>();
    handover->popups = ui->popups;
    Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, HandoverUi>(handover);
    Game::GameServices::GameServicesHub::Reset();
    ASSERT_EQ(Game::GameServices::GameServicesHub::UiService(), handover)
        << "the stand-in UI service is used";
    followUps->offer = OfferType::CouponOffer;
    auto ko = OpenKo();
    Run(2.7 + 0.5);
    ASSERT_TRUE(ko->TicketReward());
    bool deactivated = false;
    engine::Delegate<void(bool)> onActive(
        [&deactivated](bool active) { deactivated = deactivated || !active; });
    ko->WindowActivated() += onActive;
    Click(*ko, "_ContinueButton");
    Run(0.5 + 0.48 + 0.1);
    ko->WindowActivated() -= onActive;
    const auto& screens = *handover->screens;
    EXPECT_EQ(screens.gets, std::vector<WindowType>{WindowType::Roulette});
    EXPECT_EQ(screens.transitionTypes, std::vector<WindowType>{WindowType::WhiteTransition});
    ASSERT_EQ(screens.shown.size(), 1u);
    EXPECT_EQ(screens.shown[0], screens.roulette);
    EXPECT_TRUE(deactivated);
    const engine::GameObject* element = ko->sceneObject();
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->ActiveSelf());
    EXPECT_FALSE(Closed()) << "open, invisible, until the roulette's reward";
    ASSERT_TRUE(screens.roulette->rewardGettingAction);
    screens.roulette->rewardGettingAction();
    EXPECT_TRUE(Closed());
}

}  // namespace
}  // namespace PopupsTests
