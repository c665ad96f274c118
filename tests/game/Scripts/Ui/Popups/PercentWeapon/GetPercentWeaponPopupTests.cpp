#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Results/ResultContent.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/GetPercentWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"
#include "game/Scripts/Ui/Popups/Ko/KoPopup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Popups/PercentWeapon/GetPercentWeaponPopup.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"

namespace PopupsTests {
namespace {

using Game::BusinessLogic::Models::OfferType;
using Game::BusinessLogic::Models::PercentWeaponsModel;
using Ui::Popups::PercentWeapon::GetPercentWeaponPopup;
using AdResult = GetPercentWeaponPopup::AdResult;

class GetPercentWeaponPopupTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        Content::ResultContent::Register();
        model = std::make_shared<PercentWeaponsModel>();  // reads the shipped percent list
        const std::pair<WindowType, const char*> paths[] = {
            {WindowType::GetPercentWeaponOffer, Content::ResultContent::GetPercentWeaponPopupPath},
            {WindowType::Ko, Content::ResultContent::KoPopupPath},
        };
        for (const auto& [type, path] : paths) {
            ui->popups->container.popupsContainer.Set(type, engine::AssetRef<engine::GameObject>(path));
        }
    }

    // The popup over a model at the weapon and percents, with the KO follow-up; the free reward
    // animation has run.
    std::shared_ptr<GetPercentWeaponPopup> OpenAt(const char* weapon, float percents,
                                                  OfferType next = OfferType::BloodOffer) {
        model->CurrentWeaponId(std::string(weapon));
        model->CurrentWeaponPercents(percents);
        auto popup = ui->popups->Get<GetPercentWeaponPopup>(WindowType::GetPercentWeaponOffer);
        popup->SetModel(model);
        popup->SetVideoRequest([this](const std::string& placement, std::function<void(AdResult)> done) {
            placements.push_back(placement);
            answer = std::move(done);
        });
        popup->Initialize(next);
        ui->popups->ShowPopup(popup, WindowType::None, 0.0f);
        Run(0.8);
        return popup;
    }

    bool Active(const GetPercentWeaponPopup& popup, const char* key) const {
        const engine::GameObject* found = popup.GetElement(key);
        return found != nullptr && found->ActiveInHierarchy();
    }
    bool Interactable(const GetPercentWeaponPopup& popup, const char* key) const {
        engine::Button* button = nullptr;
        return popup.TryGetElementComponent(key, button) && button != nullptr && button->IsInteractable();
    }
    float Fill(const GetPercentWeaponPopup& popup, const char* key) const {
        engine::Image* image = nullptr;
        return popup.TryGetElementComponent(key, image) && image != nullptr ? image->FillAmount() : -1.0f;
    }
    bool KoReopenedWith(OfferType type) const {
        const auto ko =
            std::dynamic_pointer_cast<Ui::Popups::Ko::KoPopup>(ui->popups->TryGetActivePopup(WindowType::Ko));
        return ko && ko->NextOfferType() == type;
    }

    std::shared_ptr<PercentWeaponsModel> model;
    std::vector<std::string> placements;
    std::function<void(AdResult)> answer;
};

// Below 100 %: the free reward fills the bar ("{0}%" of the integer part, bar and mask fills), apply
// shows "+{0}%"; a video that fails changes nothing, a successful one adds the reward again and
// ends on next, whose press hides the popup and reopens the KO popup with the follow-up.
TEST_F(GetPercentWeaponPopupTest, TheFreeRewardAndAVideoFillTheBarThenNextReopensTheKo) {
    auto popup = OpenAt("Pistol", 0.0f);
    EXPECT_EQ(TextOf(*popup, "_DescriptionText"), "PISTOL");
    EXPECT_EQ(TextOf(*popup, "_PercentsText"), "20%");
    EXPECT_EQ(TextOf(*popup, "_ApplyButtonText"), "+20%");
    EXPECT_FLOAT_EQ(Fill(*popup, "_PercentBarImage"), 0.2f);
    EXPECT_FLOAT_EQ(Fill(*popup, "_PercentWeaponImageMask"), 0.8f);
    EXPECT_TRUE(Interactable(*popup, "_ApplyButton"));
    EXPECT_TRUE(Interactable(*popup, "_CloseButton"));
    EXPECT_FLOAT_EQ(model->CurrentWeaponPercents(), 20.0f);

    Click(*popup, "_ApplyButton");
    EXPECT_EQ(placements, std::vector<std::string>{"Default"});
    answer(AdResult::Skip);
    Run(0.8);
    EXPECT_FLOAT_EQ(model->CurrentWeaponPercents(), 20.0f);
    EXPECT_TRUE(Active(*popup, "_ApplyButton"));

    Click(*popup, "_ApplyButton");
    answer(AdResult::Success);
    EXPECT_FALSE(Interactable(*popup, "_ApplyButton")) << "locked while the bar fills";
    Run(0.8);
    EXPECT_EQ(TextOf(*popup, "_PercentsText"), "40%");
    EXPECT_FALSE(Active(*popup, "_ApplyButton"));
    EXPECT_FALSE(Active(*popup, "_CloseButton"));
    EXPECT_TRUE(Active(*popup, "_NextButton"));
    EXPECT_TRUE(ui->popups->hides.empty());

    Click(*popup, "_NextButton");
    Click(*popup, "_NextButton");
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::GetPercentWeaponOffer});
    EXPECT_TRUE(KoReopenedWith(OfferType::BloodOffer));
}

// At 100 %: "GET IT!" and the lose button; a video then takes the weapon, hides the popup, announces
// the weapon and picks the next percent weapon; once the announcement is hidden the KO popup comes
// back. A video reaching 100 % takes it at the end of the bar instead; without a follow-up nothing
// reopens.
TEST_F(GetPercentWeaponPopupTest, AtOneHundredPercentAVideoTakesTheWeapon) {
    const struct {
        float start;
        bool getItFirst;
        OfferType next;
    } rows[] = {{80.0f, true, OfferType::BloodOffer}, {70.0f, false, OfferType::None}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        ui->popups->hides.clear();
        ui->popups->active.clear();
        const auto pistol = Ui::Popups::OfferPopups::OfferWeapons::Holding("Pistol");
        ASSERT_TRUE(pistol);
        pistol->IsTaken(false);
        auto popup = OpenAt("Pistol", row.start, row.next);
        EXPECT_EQ(TextOf(*popup, "_ApplyButtonText") == "GET IT!", row.getItFirst);
        EXPECT_EQ(Active(*popup, "_LoseButton"), row.getItFirst);
        EXPECT_EQ(Active(*popup, "_CloseButton"), !row.getItFirst);
        Click(*popup, "_ApplyButton");
        answer(AdResult::Success);
        Run(0.8);
        EXPECT_TRUE(pistol->IsTaken());
        EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::GetPercentWeaponOffer});
        const auto reward = ui->popups->TryGetActivePopup(WindowType::WeaponReward);
        ASSERT_TRUE(reward);
        EXPECT_NE(model->CurrentWeaponId().value_or(""), "Pistol") << "the next percent weapon is picked";
        EXPECT_FALSE(ui->popups->TryGetActivePopup(WindowType::Ko));
        reward->Drop();  // a reward that never shows still hands back (Destroyed)
        EXPECT_EQ(KoReopenedWith(OfferType::BloodOffer), row.next != OfferType::None);
    }
}

// Giving the weapon up closes, reopens the KO popup and never offers it again; a weapon no collection
// holds is logged at the take and the popup closes as by its close button.
TEST_F(GetPercentWeaponPopupTest, LosingAndAWeaponNobodyHoldsClose) {
    auto popup = OpenAt("Pistol", 90.0f);
    Click(*popup, "_LoseButton");
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::GetPercentWeaponOffer});
    EXPECT_TRUE(KoReopenedWith(OfferType::BloodOffer));
    EXPECT_EQ(model->LostWeapons(), std::vector<std::string>{"Pistol"});

    // A percent weapon of the record that no weapon collection holds.
    const auto offer = Ui::Popups::OfferPopups::OfferConfigLookup::Get<
        Game::BusinessLogic::Descriptions::OfferDescriptions::GetPercentWeaponOfferConfig>(
        OfferType::GetPercentWeaponOffer);
    ASSERT_TRUE(offer);
    Game::BusinessLogic::Descriptions::OfferDescriptions::PercentWeaponInfo info;
    info.PercentsReward = 20.0f;
    offer->WeaponInfos().Add("Unheld", info);
    ASSERT_FALSE(Ui::Popups::OfferPopups::OfferWeapons::Holding("Unheld"));
    model = std::make_shared<PercentWeaponsModel>();
    ui->popups->hides.clear();
    ui->popups->active.clear();
    auto unheld = OpenAt("Unheld", 90.0f, OfferType::None);
    Click(*unheld, "_ApplyButton");
    answer(AdResult::Success);
    EXPECT_TRUE(log->Contains("no collection holds \"Unheld\""));
    EXPECT_EQ(ui->popups->hides, std::vector<WindowType>{WindowType::GetPercentWeaponOffer});
    EXPECT_FALSE(ui->popups->TryGetActivePopup(WindowType::WeaponReward));
}

}  // namespace
}  // namespace PopupsTests
