#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Popups/TicketReward/KoTicketReward.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"
#include "tests/game/Scripts/Ui/Popups/StandInKoPopups.h"

namespace PopupsTests {
namespace {

using Ui::Popups::KoTicketReward;

// The KO template's ticket block, wrapped as the KO popup wraps it, with the rewarded video
// answered by the test.
class KoTicketRewardTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        // Only the instance is made here. Wrapping waits for MakeTicket, because each test picks
        // its level first.
        holder =
            engine::Object::Instantiate(engine::Templates::Load(Content::PopupsContent::TicketRewardPath));
    }
    void TearDown() override {
        // The ticket goes before the base fixture, as its callbacks capture this fixture. A test
        // may already have dropped it, as the late video answer test does, so Drop has to bear a
        // second call.
        if (ticket) {
            ticket->Drop();
        }
        ticket.reset();
        PopupsFixture::TearDown();
    }

    // Sets the level before wrapping, since the level decides between a free and a paid ticket,
    // and hooks up the callbacks before Create. It returns nothing because ASSERT needs a void
    // function, so the ticket is left in the field.
    void MakeTicket(int level) {
        context->GetChild<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel")->SetLevel(level);
        engine::GameObject* element = nullptr;
        for (engine::Transform* child : holder->GetTransform().Children()) {
            if (child->GetGameObject().Name() == "_TicketReward") {
                element = &child->GetGameObject();
            }
        }
        ASSERT_NE(element, nullptr);
        ticket = std::make_shared<KoTicketReward>(element);
        // Nothing answers by itself: the callback is stored, and the test later calls it with the
        // result it wants, even after the ticket was dropped.
        ticket->SetRewardedVideoRequest(
            [this](const std::string& placement, std::function<void(KoTicketReward::AdResult)> callback) {
                placements.push_back(placement);
                adAnswers.push_back(std::move(callback));
            });
        ticket->AddButtonOpenClickAction([this] { events.push_back("click"); });
        ticket->AddTicketGettingAction([this] { events.push_back("finish"); });
        ticket->Create();
    }

    // Fires the button's click event directly, without a touch, so a second press does reach the
    // ticket and has to be turned away there.
    void Press() {
        engine::GameObject* button = nullptr;
        ASSERT_TRUE(ticket->TryGetElement("_ContinueButton", button));
        button->GetComponent<engine::Button>()->OnClick().Invoke();
    }
    bool Active(const char* element) const { return ticket->GetElement(element)->ActiveSelf(); }
    float SkeletonScale() const {
        return ticket->GetElement("_SkeletonTicket")->GetTransform().LocalScale().x;
    }

    engine::GameObject* holder = nullptr;
    std::shared_ptr<KoTicketReward> ticket;
    std::vector<std::string> placements;
    // One entry for each request, in order, so back() is the answer to the latest press.
    std::vector<std::function<void(KoTicketReward::AdResult)>> adAnswers;
    std::vector<std::string> events;
};

TEST_F(KoTicketRewardTest, FreeTicketOpensOnceAndFinishesAfterOpenAndPartOfRoll) {
    MakeTicket(0);  // below LevelAfterHasInterstitial (3)
    EXPECT_TRUE(ticket->HasFreeTicket());
    EXPECT_TRUE(Active("_FreeImage"));
    EXPECT_FALSE(Active("_AdImage"));
    Run(0.5);  // the entrance (0.45 s)
    Press();
    Press();  // a double press opens once
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    EXPECT_TRUE(placements.empty());
    EXPECT_FALSE(Active("_FreeImage"));
    EXPECT_FALSE(Active("_RouletteLight"));
    EXPECT_TRUE(Active("_OpenTicketDust"));
    EXPECT_TRUE(Active("_OpenTicket"));
    // "open" lasts 0.5 s, then 0.6 of the 0.8 s "roll".
    Run(0.5 + 0.48 - 0.1);
    // 0.88 s after the press, 0.1 s short of the finish at 0.5 + 0.48 = 0.98 s.
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    ASSERT_TRUE(ticket->Shake());
    // Now 1.08 s after the press, just past the finish.
    Run(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "finish"}));
    EXPECT_EQ(SkeletonScale(), 0.0f);
    // 1.58 s after the press, beyond the end of the whole roll at 0.5 + 0.8 = 1.3 s.
    Run(0.5);
    EXPECT_FALSE(ticket->Shake());  // spent: off its loop
}

TEST_F(KoTicketRewardTest, PaidTicketOpensOnlyOnAWatchedVideo) {
    MakeTicket(3);
    EXPECT_FALSE(ticket->HasFreeTicket());
    EXPECT_TRUE(Active("_AdImage"));
    EXPECT_FALSE(Active("_FreeImage"));
    // A refused or failed video must leave the ticket closed yet still pressable, so the same
    // ticket goes through all three results before the successful one.
    for (auto result : {KoTicketReward::AdResult::Skip, KoTicketReward::AdResult::Error,
                        KoTicketReward::AdResult::NotAvailable}) {
        Press();
        ASSERT_FALSE(adAnswers.empty());
        adAnswers.back()(result);
        EXPECT_TRUE(events.empty());
    }
    Press();
    adAnswers.back()(KoTicketReward::AdResult::Success);
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    // Three refusals and one success make four requests, which proves that each press asked for a
    // new video.
    EXPECT_EQ(placements, std::vector<std::string>(4, "Default"));
    EXPECT_TRUE(ticket->IsOpening());
}

TEST_F(KoTicketRewardTest, DroppingCancelsTheOpeningAndALateVideoAnswerDoesNothing) {
    MakeTicket(0);
    Press();
    // 0.6 s is past the 0.5 s opening and inside the roll, but before the finish at 0.98 s, so the
    // drop interrupts a running sequence.
    Run(0.6);
    ASSERT_TRUE(ticket->Shake());
    ticket->Drop();
    EXPECT_FALSE(ticket->IsOpening());
    EXPECT_FALSE(ticket->Shake());
    // 2.1 s after the press, long past the moment the finish would have come, yet only the click
    // is recorded.
    Run(1.5);
    EXPECT_EQ(events, std::vector<std::string>{"click"});

    // The second half wraps the same template instance again, this time as a paid ticket.
    ticket.reset();
    events.clear();
    MakeTicket(3);
    Press();
    ticket->Drop();
    // The stored callback outlives the drop. The test still holds the ticket here, so this checks
    // a dropped object, not a destroyed one.
    adAnswers.back()(KoTicketReward::AdResult::Success);
    EXPECT_TRUE(events.empty());
}

// The offer service's answer for the KO's follow-up.
class FollowUp final : public Game::GameServices::OfferServices::OfferService {
public:
    // Ignores its arguments and returns whatever the test last put in offer. The count shows how
    // often the popup asked.
    OfferType GetResultScreenOfferType(bool, const std::vector<OfferType>*) override {
        ++asked;
        return offer;
    }
    OfferType offer = OfferType::None;
    int asked = 0;
};

// A KO popup that wraps the ticket shows it only when the coupon follows the KO; pressing the ticket
// hides the close button, and the popup closes once the ticket has opened (the tests' own popup).
class ProvisionalKoPopupTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        // Both the template and the table entry must be in place before the first Open. The table
        // is shared by all tests, hence the restoring TearDown.
        engine::Templates::Register(StandInTicketKoPopup::TemplatePath, &StandInTicketKoPopup::BuildTemplate);
        Ui::UiManager::PopupMap::Register<StandInTicketKoPopup>(WindowType::Ko);
    }
    // The game's own KO popup back in the popup table, for the tests that follow.
    void TearDown() override {
        Ui::UiManager::PopupMap::Register<Ui::Popups::Ko::KoPopup>(WindowType::Ko);
        PopupsFixture::TearDown();
    }
};

TEST_F(ProvisionalKoPopupTest, OffersTheTicketForTheCouponAndClosesOnceItOpened) {
    using Game::BusinessLogic::Models::OfferType;
    const auto followUp = std::make_shared<FollowUp>();
    // The test keeps its own pointer to the service, so it can change the answer between the two
    // openings.
    Services::CreateServiceSingleton<Game::GameServices::OfferServices::OfferService, FollowUp>(followUp);
    ui->popups->container.popupsContainer.Set(
        WindowType::Ko, engine::AssetRef<engine::GameObject>(StandInTicketKoPopup::TemplatePath));
    const auto roulette = context->GetChild<Game::BusinessLogic::Models::RouletteModel>("Player", "Roulette");
    const auto shownBefore = roulette->LastTimeSinceShownResultRoulette();

    auto plain = Open<StandInTicketKoPopup>(WindowType::Ko);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->TicketReward());
    EXPECT_FALSE(plain->GetElement("_TicketReward")->ActiveSelf());
    Click(*plain, "_CloseButton");
    Run(0.5);
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::Ko});

    // Cleared so that the later checks see only the second popup's hide.
    ui->popups->hides.clear();
    followUp->offer = OfferType::CouponOffer;
    auto ko = Open<StandInTicketKoPopup>(WindowType::Ko);
    ASSERT_TRUE(ko->TicketReward());
    // One question for each opening: the plain popup and the one with the coupon.
    EXPECT_EQ(followUp->asked, 2);
    EXPECT_FALSE(roulette->LastTimeSinceShownResultRoulette() == shownBefore);  // the coupon's stamp
    EXPECT_TRUE(ko->GetElement("_TicketReward")->ActiveSelf());
    EXPECT_TRUE(ko->TicketReward()->HasFreeTicket());  // level 0
    Run(0.5);                                          // the ticket's entrance
    Click(*ko, "_ContinueButton");
    // With the close button gone, the hide checked below can only come from the ticket finishing.
    EXPECT_FALSE(ko->GetElement("_CloseButton")->ActiveSelf());
    EXPECT_TRUE(ui->popups->hides.empty());
    // 1.08 s after the press, 0.1 s past the finish at 0.98 s.
    Run(0.5 + 0.48 + 0.1);  // "open", then 0.6 of "roll"
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::Ko});
    Run(0.5);
    EXPECT_EQ(ko->CurrentState(), EffectGUIBehaviourState::Destroyed);
    EXPECT_FALSE(ko->TicketReward());
}

}  // namespace
}  // namespace PopupsTests
