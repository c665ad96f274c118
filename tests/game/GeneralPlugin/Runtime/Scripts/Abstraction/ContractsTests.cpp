/*
 * Pins down the small contracts shared between modules: flag values, the popup choice that depends
 * on a version text, default records and the lookup of popup texts. The inheritance of the
 * analytics facade is checked while compiling, so a lost base stops the build and not a test run.
 * The tests share no state; each builds its own records, and FixedTexts supplies the overrides
 * needed to call OfType on the abstract text source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AbTestPopupData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AbTestRvSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ModulesSamplingAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/NotificationData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PrivacyPopupContentTexts.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseData.h"
#include "tests/support/ExpectThrow.h"

namespace ContractsTests {
namespace {

using namespace Modules::General::Abstraction;

// The analytics facade stands in for each of its ten logger contracts.
static_assert(std::is_base_of_v<IEventLogger, IAnalyticsManager> &&
              std::is_base_of_v<ITypedEventLogger, IAnalyticsManager> &&
              std::is_base_of_v<IMultipleTypedEventLogger, IAnalyticsManager> &&
              std::is_base_of_v<IConversionEventLogger, IAnalyticsManager> &&
              std::is_base_of_v<ITypedConversionEventLogger, IAnalyticsManager> &&
              std::is_base_of_v<IImpressionEventLogger, IAnalyticsManager> &&
              std::is_base_of_v<ITypedImpressionEventLogger, IAnalyticsManager> &&
              std::is_base_of_v<IUserPropertySetter, IAnalyticsManager> &&
              std::is_base_of_v<ITypedUserPropertySetter, IAnalyticsManager> &&
              std::is_base_of_v<IMultipleTypedUserPropertySetter, IAnalyticsManager>);

TEST(Contracts, AdModulesCombineAsFlags) {
    const AdModule both = AdModule::RewardedVideo | AdModule::Interstitial;
    // The sum 3 shows that the two modules hold the two lowest bits, one each, so neither hides
    // the other when they are combined.
    EXPECT_EQ(static_cast<int>(both), 3);
    EXPECT_TRUE(HasFlag(both, AdModule::Interstitial));
    EXPECT_FALSE(HasFlag(both, AdModule::Banner));
    EXPECT_EQ(static_cast<int>(AdModule::None), 0);
}

// The two popups come out opposite for the default target and for "1.0". Target 1.0 is met while
// 1.0.1 is not, so the version compared with it lies between the two and the third part takes part
// in the comparison.
TEST(Contracts, AttPopupFollowsTheTargetVersion) {
    AbTestPopupData data;
    EXPECT_EQ(data.AttPopupTargetIosVersion(), "14.5");
    EXPECT_FALSE(data.IsShowAttPopup());
    EXPECT_TRUE(data.IsShowGdprPopup());
    data.SetAttPopupTargetIosVersion("1.0");
    EXPECT_TRUE(data.IsShowAttPopup());
    EXPECT_FALSE(data.IsShowGdprPopup());
    data.SetAttPopupTargetIosVersion("1.0.1");
    EXPECT_TRUE(data.IsShowGdprPopup());
}

TEST(Contracts, MalformedTargetVersionIsRefusedAndKeepsTheOldOne) {
    // The texts cover too few parts, too many parts, empty parts and parts that are not numbers.
    // Each gets a fresh record, so the version found afterwards can only be the untouched default.
    for (const char* text : {"14", "", "1.2.3.4.5", "a.b", "1.x", "1..2"}) {
        SCOPED_TRACE(text);
        AbTestPopupData data;
        // The base exception type is enough here, since EXPECT_THROW also accepts derived types;
        // the exact types are pinned after the loop.
        EXPECT_THROW(data.SetAttPopupTargetIosVersion(text), engine::Exception);
        EXPECT_EQ(data.AttPopupTargetIosVersion(), "14.5");
    }
    AbTestPopupData data;
    // A negative part, a part beyond a 32-bit integer (99999999999 against a maximum of
    // 2147483647) and a missing second part each have their own exception type.
    EXPECT_THROW(data.SetAttPopupTargetIosVersion("1.-2"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(data.SetAttPopupTargetIosVersion("1.99999999999"), engine::OverflowException);
    EXPECT_THROW(data.SetAttPopupTargetIosVersion("9"), engine::ArgumentException);
}

TEST(Contracts, RecordDefaults) {
    const AbTestRvSettings rv;
    // Patterns are compared entry by entry, so the order of the states counts as well as their
    // number: four entries here, two in the loop pattern below.
    EXPECT_EQ(rv.RewardedMain(),
              (AbTestRvSettings::Pattern{
                  RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::FreeReward,
                  RewardedVideoShowingAdsState::None, RewardedVideoShowingAdsState::Rewarded}));
    EXPECT_EQ(rv.RewardedLoop(), (AbTestRvSettings::Pattern{RewardedVideoShowingAdsState::Rewarded,
                                                            RewardedVideoShowingAdsState::None}));
    // An exact comparison is fine for this float, because 50 has an exact binary form.
    EXPECT_EQ(rv.RewardValue(), 50.0F);

    const ModulesSamplingAbTestData sampling;
    std::vector<std::string> modules;
    for (const auto& [name, data] : sampling.SamplingTestDataPerModule()) {
        modules.push_back(name);
    }
    // The names are compared in the order in which the container yields them, so that order is
    // part of the expectation too.
    EXPECT_EQ(modules, (std::vector<std::string>{"Modules.Adjust.AdjustAnalyticsServiceImplementor",
                                                 "Modules.AppsFlyer.AppsFlyerAnalyticsServiceImplementor",
                                                 "Modules.Firebase.FirebaseAnalyticsServiceImplementor"}));
    const auto& adjust =
        sampling.SamplingTestDataPerModule()["Modules.Adjust.AdjustAnalyticsServiceImplementor"];
    EXPECT_EQ(adjust->SamplingDropPercent(), 95);
    // This has to be an ASSERT: front and back below are undefined on an empty list. The count and
    // the two ends together notice an entry added, dropped or moved at either end, but not a
    // changed text in the middle.
    ASSERT_EQ(adjust->SamplingDropEvents().size(), 71U);
    EXPECT_EQ(adjust->SamplingDropEvents().front(), "mopub_interstitial_availability_check");
    EXPECT_EQ(adjust->SamplingDropEvents().back(), "huawei_video_close");
    const auto& firebase =
        sampling.SamplingTestDataPerModule()["Modules.Firebase.FirebaseAnalyticsServiceImplementor"];
    EXPECT_EQ(firebase->SamplingDropPercent(), 0);
    EXPECT_TRUE(firebase->SamplingDropEvents().empty());

    const PurchaseData purchase("pack", "USD", "0.99", "t1", "receipt", "payload");
    // The six-argument constructor says nothing about the store-specific fields, which must then
    // read as empty texts.
    EXPECT_EQ(purchase.GooglePlayJson(), "");
    EXPECT_EQ(purchase.AmazonUserId(), "");
    const NotificationData notification("daily", "Come back!", engine::DateTime(), 3, "Title");
    // The text is the second argument and the title the last. Both are strings, so a mix-up would
    // compile and only these two checks would notice it.
    EXPECT_EQ(notification.notificationText, "Come back!");
    EXPECT_EQ(notification.notificationTitle, "Title");
}

// Gives the abstract text source two fixed sets, which differ in their first argument. The members
// are public so that a test can compare the pointers OfType returns with the very objects held
// here.
class FixedTexts : public PrivacyPopupContentTexts {
public:
    engine::Event<>& OnSystemPopupsContentTextsChanged() override { return changed; }
    std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() const override { return first; }
    std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() const override { return second; }

    // Handed out by reference, so it has to be a member that lives as long as the object.
    engine::Event<> changed;
    std::shared_ptr<PopupContentTexts> first = std::make_shared<PopupContentTexts>("1", "", "", "");
    std::shared_ptr<PopupContentTexts> second = std::make_shared<PopupContentTexts>("2", "", "", "");
};

TEST(Contracts, PopupTextsByType) {
    const FixedTexts texts;
    EXPECT_EQ(texts.OfType(SystemPopupType::None), nullptr);
    // Comparing the shared pointers checks identity: the lookup must return the held object, and a
    // copy with equal texts would fail.
    EXPECT_EQ(texts.OfType(SystemPopupType::First), texts.first);
    EXPECT_EQ(texts.OfType(SystemPopupType::Second), texts.second);
    // The cast makes a value for which there is no text set. The error must name the parameter and
    // contain the number 7. The if keeps both checks from touching an error that was not caught.
    if (const auto error = TobbleTestSupport::Caught<engine::ArgumentOutOfRangeException>(
            [&] { texts.OfType(static_cast<SystemPopupType>(7)); }, ::testing::Message() << "no error")) {
        EXPECT_EQ(error->ParamName(), "systemPopupType");
        EXPECT_NE(error->Message().find("7"), std::string::npos);
    }
    PopupContentTexts popup;
    // Each setter returns the object itself, which the address comparison proves; a setter
    // returning a copy would lose the chained changes.
    EXPECT_EQ(&popup.WithHeader("h").WithMessage("m").WithFirstButtonText("a").WithSecondButtonText("b"),
              &popup);
    // Each field got a different letter, so two swapped setters or getters would change the order
    // in "hmab".
    EXPECT_EQ(popup.Header() + popup.Message() + popup.FirstButtonText() + popup.SecondButtonText(), "hmab");
}

}  // namespace
}  // namespace ContractsTests
