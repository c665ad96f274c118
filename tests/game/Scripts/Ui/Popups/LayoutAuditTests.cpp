#include <gtest/gtest.h>

#include <string>

#include "content/Builders/Results/ResultContent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/game/Scripts/Ui/Popups/PopupsFixture.h"
#include "tests/support/LayoutAudit.h"

namespace PopupsTests {
namespace {

// Each popup template under the game's canvas settings (1080 x 1920 reference, Expand) at a phone
// and a desktop size: every active text is at least 13 px and fits its rectangle's height, every
// button is at least 32 x 32 px and inside the window (the full-screen backdrop may pass its edges).
class LayoutAuditTest : public PopupsFixture {
protected:
    using Audit = TobbleTestSupport::LayoutAudit;
};

TEST_F(LayoutAuditTest, TextsAreReadableAndButtonsTappableAtPhoneAndDesktopSizes) {
    using C = Content::PopupsContent;
    Audit::EachTemplate(
        "UiCanvas",
        {C::LoaderPopupPath, C::SocialPopupPath, C::WarningPopupPath, C::WeaponRewardPath, C::BloodOfferPath,
         C::NoAdsOfferPath, C::PackOfferPath, C::SocialSubscriptionOfferPath, C::SpecialX2OfferPath,
         C::GetFreeWeaponInstagramOfferPath, C::GetFreeWeaponRewardedVideoOfferPath, C::NoInternetPopupPath,
         C::TicketRewardPath},
        nullptr, {.fewestTexts = 1, .unbounded = "_Background"});
}

// The result screens: the KO popup with every part shown at once (the grades' banners, the result,
// the follow-ups and the exit button, at full scale), the subscriber's reward popup, the
// subscription sale, the first launch's introduction (its offer shown) and the percent weapon.
TEST_F(LayoutAuditTest, ResultScreensWithEveryPartShown) {
    using R = Content::ResultContent;
    R::Register();
    Audit::EachTemplate(
        "UiCanvas",
        {R::KoPopupPath, R::SubscriptionRewardPopupPath, R::SubscriptionScreenPath,
         R::FirstStartSubscriptionPath, R::GetPercentWeaponPopupPath},
        [](engine::GameObject& popup) {
            for (engine::Transform* part : popup.GetComponentsInChildren<engine::Transform>(true)) {
                if (part->GetGameObject().Name().rfind('_', 0) == 0) {
                    part->GetGameObject().SetActive(true);
                    part->SetLocalScale({1.0f, 1.0f, 1.0f});
                }
            }
        },
        {.fewestTexts = 4, .unbounded = "_Background"});
}

}  // namespace
}  // namespace PopupsTests
