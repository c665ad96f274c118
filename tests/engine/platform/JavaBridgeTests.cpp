#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/android/ZkTroveCallbackInterface.h"
#include "engine/platform/java/JavaException.h"
#include "engine/storage/ApplicationPaths.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/ExpectThrow.h"

namespace engine::test {
namespace {

// Records every callback with the thread it arrived on.
struct CallbackLog {
    struct Entry {
        std::string method;
        JavaArgs args;
        std::thread::id thread;
    };
    // Guards entries, which the Java thread may append to while the test's own thread reads.
    std::mutex mutex;
    std::vector<Entry> entries;

    // The proxy captures this log by address, so the log must outlive any callback still pending.
    // Its handler answers with an empty JavaValue, and another interface name can be given to
    // build a proxy that lookups should refuse.
    JavaProxyRef Proxy(std::string interfaceName = ZkTroveCallbackInterface::Name) {
        return std::make_shared<FunctionJavaProxy>(
            interfaceName, [this](const std::string& method, const JavaArgs& args) {
                std::lock_guard lock(mutex);
                entries.push_back({method, args, std::this_thread::get_id()});
                return JavaValue();
            });
    }
    // Returns a copy made under the lock, so a test can walk through it without holding the mutex.
    std::vector<Entry> Entries() {
        std::lock_guard lock(mutex);
        return entries;
    }
};

// Turns the outcome into a string, so that a missing exception shows up as "no error" in the
// comparison. Exceptions other than JavaException pass through.
std::string JavaErrorClass(const std::function<void()>& call) {
    try {
        call();
    } catch (const JavaException& error) {
        return error.JavaClassName();
    }
    return "no error";
}

class JavaBridgeTest : public AndroidSideTest {};

TEST_F(JavaBridgeTest, StaticCallsPickTheMethodBySignatureAndUnboxResults) {
    auto cls = Vm().DefineClass("com.example.Calls");
    // Two methods share the name Echo and differ in parameter and result type, so the calls below
    // show which one was picked.
    cls->StaticMethods().Define("Echo", {{JavaType::String()}, JavaType::String()},
                                [](const JavaArgs& args) { return args[0]; });
    cls->StaticMethods().Define("Echo", {{JavaType::Int()}, JavaType::Int()},
                                [](const JavaArgs& args) { return args[0]; });
    cls->StaticMethods().Define("Mixed",
                                {{JavaType::Boolean(), JavaType::Int(), JavaType::String(),
                                  JavaType::StringArray(), JavaType::Object(ZkTroveCallbackInterface::Name)},
                                 JavaType::Boolean()},
                                [](const JavaArgs& args) { return JavaValue(std::get<bool>(args[0])); });

    auto found = Vm().FindClass("com.example.Calls");
    // The result type asked for takes part in the lookup along with the arguments: text selects
    // the first Echo, the integer 7 the second.
    EXPECT_EQ(found->CallStatic<std::string>("Echo", {std::string("text")}), "text");
    EXPECT_EQ(found->CallStatic<std::int32_t>("Echo", {7}), 7);
    // Java null comes back as the empty string.
    EXPECT_EQ(found->CallStatic<std::string>("Echo", {JavaValue()}), "");
    CallbackLog log;
    EXPECT_TRUE(found->CallStatic<bool>("Mixed",
                                        {true, 3, std::string("s"), JavaStringArray{"a", "b"}, log.Proxy()}));

    // Arguments in the wrong order, a wrong result kind and a proxy of another interface all miss.
    EXPECT_EQ(JavaErrorClass([&] {
                  // The integer 3 stands where a boolean is declared and is not converted to fit.
                  found->CallStatic<bool>("Mixed", {3, true, std::string("s"), JavaValue(), JavaValue()});
              }),
              "java.lang.NoSuchMethodError");
    // An Echo taking an integer exists, but it returns an integer, so asking for a boolean finds
    // no method.
    EXPECT_EQ(JavaErrorClass([&] { found->CallStatic<bool>("Echo", {7}); }), "java.lang.NoSuchMethodError");
    EXPECT_EQ(JavaErrorClass([&] {
                  found->CallStatic<bool>("Mixed",
                                          {true, 3, JavaValue(), JavaValue(), log.Proxy("other.Interface")});
              }),
              "java.lang.NoSuchMethodError");
    // An unknown class fails at FindClass itself, before any method is called.
    EXPECT_EQ(JavaErrorClass([&] { Vm().FindClass("com.example.Missing"); }),
              "java.lang.ClassNotFoundException");
}

TEST_F(JavaBridgeTest, JavaFailuresReachTheCallerAndScriptsReplaceAnswers) {
    auto activity = Vm().FindClass(FakeZkActivity::ClassName);
    // No script is set yet, so this is the fake's own default answer.
    EXPECT_FALSE(activity->CallStatic<bool>("ZkActivityIsNeedToUpdate"));

    // The script takes the place of the fake's method until it is replaced or restored; the class
    // reference obtained earlier sees the change.
    side->AnswerStatic(FakeZkActivity::ClassName, "ZkActivityIsNeedToUpdate", true);
    EXPECT_TRUE(activity->CallStatic<bool>("ZkActivityIsNeedToUpdate"));

    // Replaces the scripted answer, so the same call now throws.
    side->FailStatic(FakeZkActivity::ClassName, "ZkActivityIsNeedToUpdate", "java.lang.IllegalStateException",
                     "no store");
    if (const auto error = TobbleTestSupport::Caught<JavaException>(
            [&] { activity->CallStatic<bool>("ZkActivityIsNeedToUpdate"); },
            ::testing::Message() << "expected a Java failure")) {
        EXPECT_EQ(error->JavaClassName(), "java.lang.IllegalStateException");
        // The message joins the class name and the text given to FailStatic with a colon and a
        // space.
        EXPECT_EQ(error->Message(), "java.lang.IllegalStateException: no store");
    }

    // An answer of the wrong type is the script's fault and is reported, not converted.
    side->AnswerStatic(FakeZkActivity::ClassName, "ZkActivityIsNeedToUpdate", std::string("yes"));
    // The error surfaces when the method is called, not when the answer is scripted.
    EXPECT_EQ(JavaErrorClass([&] { activity->CallStatic<bool>("ZkActivityIsNeedToUpdate"); }),
              "java.lang.ClassCastException");

    // Hands the method back to the fake, whose own state, set on the next line, decides the answer
    // again.
    side->RestoreStatic(FakeZkActivity::ClassName, "ZkActivityIsNeedToUpdate");
    side->Activity().SetNeedToUpdate(true);
    EXPECT_TRUE(activity->CallStatic<bool>("ZkActivityIsNeedToUpdate"));
}

TEST_F(JavaBridgeTest, DeferredMethodRunsLaterOnTheJavaThread) {
    CallbackLog log;
    // Delays the body of this one method by 20 ms; the call below returns without waiting for it.
    side->DeferStatic(FakeZkActivity::ClassName, "ZkActivitySetCallbackChangeVisibleState",
                      std::chrono::milliseconds(20));
    Vm().FindClass(FakeZkActivity::ClassName)
        ->CallStatic("ZkActivitySetCallbackChangeVisibleState", {log.Proxy()});
    // The call has returned, yet the registration has not taken place.
    EXPECT_EQ(side->Activity().VisibilityRegistrations(), 0);
    // Waits for deferred work too, so the registration is visible afterwards.
    Drain();
    EXPECT_EQ(side->Activity().VisibilityRegistrations(), 1);
}

TEST_F(JavaBridgeTest, CallsRecordTheirThreadAndWhetherItWasAttached) {
    auto utilities = Vm().FindClass(FakeZkUtilities::ClassName);
    // The first recorded call, made on the test's own thread.
    utilities->CallStatic<std::string>("UtilitiesGetAndroidId");
    std::thread worker([&] {
        // An unattached thread can still call; the fact is recorded and not refused.
        utilities->CallStatic<std::int32_t>("UtilitiesGetMetaDataInt", {std::string("unattached")});
        Vm().AttachCurrentThread();
        utilities->CallStatic<std::int32_t>("UtilitiesGetMetaDataInt", {std::string("attached")});
        Vm().DetachCurrentThread();
    });
    // Joining before the record is read fixes the order: the call above comes first, then the two
    // from the worker.
    worker.join();

    auto calls = Vm().Calls();
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_TRUE(calls[0].threadAttached);  // the main thread always is
    EXPECT_FALSE(calls[1].threadAttached);
    EXPECT_TRUE(calls[2].threadAttached);
    EXPECT_NE(calls[1].thread, std::this_thread::get_id());
    // One attach and one detach, both from the worker; the main thread counts as attached without
    // adding to the totals.
    EXPECT_EQ(Vm().AttachCount(), 1U);
    EXPECT_EQ(Vm().DetachCount(), 1U);
}

TEST_F(JavaBridgeTest, VisibilityReportsArriveOnTheJavaThreadWithTheirValue) {
    CallbackLog log;
    // Ties the fake activity to the pause event, so that invoking the event stands for the
    // application being paused or resumed.
    side->FollowPause(pauseChanged);
    Vm().FindClass(FakeZkActivity::ClassName)
        ->CallStatic("ZkActivitySetCallbackChangeVisibleState", {log.Proxy()});

    pauseChanged.Invoke(true);
    pauseChanged.Invoke(false);
    Drain();

    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2U);
    // The value is inverted on the way: a pause of true is reported as visible false, and a pause
    // of false as visible true.
    EXPECT_EQ(entries[0].args, JavaArgs{false});
    EXPECT_EQ(entries[1].args, JavaArgs{true});
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.method, "OnCallback");
        EXPECT_EQ(entry.thread, side->JavaThread().ThreadId());
        EXPECT_NE(entry.thread, std::this_thread::get_id());
    }
}

TEST_F(JavaBridgeTest, ProxyCallsAreCheckedAgainstTheInterface) {
    CallbackLog log;
    auto proxy = log.Proxy();
    // Every one of the nineteen shapes is accepted; a shape outside them is not.
    Vm().CallProxy(proxy, "OnCallback", {std::string("a"), std::string("b"), true, false});
    // Three integers and two strings form another accepted shape under the same method name, so
    // the argument types decide which one is meant.
    Vm().CallProxy(proxy, "OnCallback", {1, 2, 3, std::string("x"), std::string("y")});
    // Two booleans match none of the accepted shapes.
    EXPECT_EQ(JavaErrorClass([&] {
                  Vm().CallProxy(proxy, "OnCallback", {true, true});
              }),
              "java.lang.NoSuchMethodError");
    // An unknown interface fails as a missing class, which is a different error from a known
    // interface without a matching method.
    EXPECT_EQ(JavaErrorClass([&] { Vm().CallProxy(log.Proxy("com.example.Unknown"), "OnCallback"); }),
              "java.lang.NoClassDefFoundError");
    // Read without Drain, because CallProxy runs the handler before it returns. The two refused
    // calls left no entry, so the handler did not run for them.
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].args, (JavaArgs{std::string("a"), std::string("b"), true, false}));
}

TEST_F(JavaBridgeTest, PopupButtonsAreDeliveredOnTheJavaThread) {
    // One log for each button, so the test can tell which callback was run.
    CallbackLog positive;
    CallbackLog negative;
    auto activity = Vm().FindClass(FakeZkActivity::ClassName);
    // The three labels are for the positive, negative and neutral buttons; the empty third label
    // leaves the neutral button out, and its callback is null. The false before them makes the
    // popup not cancelable, and the final true asks for a bold accept button.
    activity->CallStatic("ZkActivityShowPopup", {std::string("Update"), std::string("A new version"), false,
                                                 JavaStringArray{"Update", "Later", ""}, positive.Proxy(),
                                                 negative.Proxy(), JavaValue(), true});

    auto shown = dialogs->CurrentPopup();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "Update");
    EXPECT_TRUE(shown->isBoldAcceptButton);
    EXPECT_FALSE(shown->HasButton(SystemPopupRequest::Neutral));
    EXPECT_FALSE(dialogs->Cancel());  // not cancelable

    // Pressing starts the delivery; the callback itself runs on the Java thread, hence the Drain
    // before the log is read.
    ASSERT_TRUE(dialogs->Press(SystemPopupRequest::Positive));
    Drain();
    ASSERT_EQ(positive.Entries().size(), 1U);
    EXPECT_EQ(positive.Entries()[0].thread, side->JavaThread().ThreadId());
    EXPECT_TRUE(negative.Entries().empty());
    EXPECT_FALSE(dialogs->Press(SystemPopupRequest::Negative));  // the dialog closed

    // The popup reads three labels, so an array with a single one fails with an index error.
    EXPECT_EQ(JavaErrorClass([&] {
                  activity->CallStatic("ZkActivityShowPopup",
                                       {std::string("t"), std::string("m"), true, JavaStringArray{"only"},
                                        JavaValue(), JavaValue(), JavaValue(), false});
              }),
              "java.lang.ArrayIndexOutOfBoundsException");

    activity->CallStatic("ZkActivityShowToast", {std::string("Saved")});
    // No Drain is needed here: the toast is recorded by the time the call returns.
    EXPECT_EQ(dialogs->Toasts(), std::vector<std::string>{"Saved"});
}

TEST_F(JavaBridgeTest, ReachabilityChangesAreReportedOnTheJavaThread) {
    CallbackLog log;
    auto reachability = Vm().FindClass(FakeZkNetworkReachability::ClassName);
    // Registering does not itself produce a report, as the final count of two entries shows.
    reachability->CallStatic("ZkNetworkReachabilityInit", {log.Proxy()});
    EXPECT_EQ(reachability->CallStatic<std::int32_t>("ZkNetworkReachabilityNetworkStatus"), 2);

    // Three settings give two reports, because the repeated value is dropped: the status goes from
    // 2 to 1 to 0.
    Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);  // no change
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    Drain();

    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].args, JavaArgs{1});
    EXPECT_EQ(entries[1].args, JavaArgs{0});
    EXPECT_EQ(entries[1].thread, side->JavaThread().ThreadId());
    // The status method reads the current state, so it agrees with the last report.
    EXPECT_EQ(reachability->CallStatic<std::int32_t>("ZkNetworkReachabilityNetworkStatus"), 0);
}

TEST_F(JavaBridgeTest, SystemSettingsBuildVersionAndUtilities) {
    auto player = Vm().FindClass(FakeAndroidSystem::PlayerClassName);
    // currentActivity holds an object, and its content resolver is what the settings calls below
    // take as first argument.
    auto activity = player->GetStatic<JavaObjectRef>("currentActivity");
    ASSERT_NE(activity, nullptr);
    auto resolver = activity->Call<JavaObjectRef>("getContentResolver");
    auto settings = Vm().FindClass(FakeAndroidSystem::SettingsSystemClassName);
    EXPECT_EQ(settings->CallStatic<std::int32_t>("getInt", {resolver, std::string("accelerometer_rotation")}),
              1);
    // An empty optional removes the setting, so the form of getInt without a default now throws.
    side->System().SetSystemSetting("accelerometer_rotation", std::nullopt);
    EXPECT_EQ(
        JavaErrorClass([&] {
            settings->CallStatic<std::int32_t>("getInt", {resolver, std::string("accelerometer_rotation")});
        }),
        "android.provider.Settings$SettingNotFoundException");
    // With a third argument the same missing setting yields that default, 5, instead of an
    // exception.
    EXPECT_EQ(
        settings->CallStatic<std::int32_t>("getInt", {resolver, std::string("accelerometer_rotation"), 5}),
        5);

    side->System().SetRelease("13");
    EXPECT_EQ(Vm().FindClass(FakeAndroidSystem::BuildVersionClassName)->GetStatic<std::string>("RELEASE"),
              "13");
    // Fields are matched by type as well as name: currentActivity exists but is not a string, so
    // it counts as not found.
    EXPECT_EQ(JavaErrorClass([&] { player->GetStatic<std::string>("currentActivity"); }),
              "java.lang.NoSuchFieldError");

    auto utilities = Vm().FindClass(FakeZkUtilities::ClassName);
    side->Utilities().SetMetaDataInt("app.splash-mode", 2);
    EXPECT_EQ(
        utilities->CallStatic<std::int32_t>("UtilitiesGetMetaDataInt", {std::string("app.splash-mode")}), 2);
    // A missing metadata key gives 0, not an error.
    EXPECT_EQ(utilities->CallStatic<std::int32_t>("UtilitiesGetMetaDataInt", {std::string("missing")}), 0);
    // For these two identifiers the length is checked and not the value.
    EXPECT_EQ(utilities->CallStatic<std::string>("UtilitiesGetAndroidId").size(), 16U);
    EXPECT_EQ(utilities->CallStatic<std::string>("UtilitiesGetGooglePlayAdvertisingId").size(), 36U);
    EXPECT_EQ(utilities->CallStatic<std::string>("UtilitiesGetAmazonAdvertisingId"), "");
}

TEST_F(JavaBridgeTest, GameServiceSignsInAndKeepsTheSavedGame) {
    CallbackLog signIn;
    CallbackLog saved;
    CallbackLog loaded;
    auto user = Vm().FindClass(FakeZkSocialGpgs::LocalUserClassName);
    auto social = Vm().FindClass(FakeZkSocialGpgs::SocialClassName);
    auto savedGames = Vm().FindClass(FakeZkSocialGpgs::SavedGamesClassName);
    EXPECT_EQ(user->CallStatic<std::string>("ZkLocalUserGPGSGetCurrentPlayerJSON"),
              "");  // Java null before sign-in

    side->GameService().SetPlayer("Ann", "g42");
    // Signing in completes later on the Java thread, so the player is looked up after Drain.
    user->CallStatic("ZkLocalUserGPGSAuthenticate", {signIn.Proxy()});
    Drain();
    ASSERT_EQ(signIn.Entries().size(), 1U);
    EXPECT_EQ(signIn.Entries()[0].args, JavaArgs{true});
    EXPECT_EQ(signIn.Entries()[0].thread, side->JavaThread().ThreadId());
    EXPECT_EQ(user->CallStatic<std::string>("ZkLocalUserGPGSGetCurrentPlayerJSON"),
              R"({"displayName":"Ann","id":"g42"})");

    // Reuses the sign-in proxy as the callback for the score; the entries of signIn are not read
    // again after this point.
    social->CallStatic("ZkSocialGPGSSubmitScore", {std::int64_t{1200}, std::string("board"), signIn.Proxy()});
    // Saving and loading take no proxy of their own, so both callbacks must be registered before
    // either is called.
    savedGames->CallStatic("ZkSavedGamesGPGSSetCallbacks", {saved.Proxy(), loaded.Proxy()});
    savedGames->CallStatic("ZkSavedGamesGPGSSaveGameProgress", {std::string(R"({"coins":5})")});
    savedGames->CallStatic("ZkSavedGamesGPGSLoadGameProgress");
    // One Drain covers the score, the save and the load. The load was requested after the save, so
    // it returns the text just saved.
    Drain();
    EXPECT_EQ(side->GameService().SubmittedScores().at("board"), 1200);
    ASSERT_EQ(saved.Entries().size(), 1U);
    EXPECT_EQ(saved.Entries()[0].args, JavaArgs{true});
    ASSERT_EQ(loaded.Entries().size(), 1U);
    EXPECT_EQ(loaded.Entries()[0].args, JavaArgs{std::string(R"({"coins":5})")});
}

TEST_F(JavaBridgeTest, PeripheralClassesRecordTheirCallsAndAnswerScriptedValues) {
    // Replaces the question of what is installed with a fixed list; a name outside it answers
    // false.
    side->Peripherals().SetInstalledApplications({"com.example.other"});
    auto crossPromo = Vm().FindClass(FakeZkPeripherals::CrossPromoUtilsClassName);
    EXPECT_TRUE(crossPromo->CallStatic<bool>("isApplicationInstalled", {std::string("com.example.other")}));
    EXPECT_FALSE(crossPromo->CallStatic<bool>("isApplicationInstalled", {std::string("com.example.none")}));

    auto promo = Vm().FindClass(FakeZkPeripherals::PromoFetchClassName);
    // With no promo unit set, the answer reaches the caller as an empty string.
    EXPECT_EQ(promo->CallStatic<std::string>("ZkPromoFetcherActiveUnit", {std::string("periodical_show"), 0}),
              "");
    // The JSON is handed back exactly as set, so the fake does not parse or reformat it.
    side->Peripherals().SetActivePromoUnit(R"({"promoURL":"https://example.com","promoType":1})");
    EXPECT_EQ(promo->CallStatic<std::string>("ZkPromoFetcherActiveUnit", {std::string("periodical_show"), 0}),
              R"({"promoURL":"https://example.com","promoType":1})");

    auto notifications = Vm().FindClass(FakeZkPeripherals::NotificationClassName);
    // Filler for text parameters whose content this test does not check.
    const std::string s = "x";
    notifications->CallStatic("ZkNotificationScheduleLocalNotification",
                              {std::string("daily"), s, s, s, s, s, -1, s, -1,
                               std::string("1/2/2027 10:00:00 AM"), 1, JavaValue()});
    // Scheduled notifications are grouped under the key passed as first argument.
    EXPECT_EQ(side->Peripherals().CustomNotifications().at("daily").size(), 1U);
    notifications->CallStatic("ZkNotificationCancelAllLocalNotificationWithKey", {std::string("daily")});
    // Cancelling drops the key itself; an empty list left under "daily" would make this fail.
    EXPECT_TRUE(side->Peripherals().CustomNotifications().empty());
}

TEST_F(JavaBridgeTest, ApplicationHostClassesCountRunsAndAnswerTheDataAndCacheFolders) {
    auto host = Vm().FindClass(FakeZkPeripherals::AppHostClassName);
    host->CallStatic("run");
    host->CallStatic("run");
    // Each call of run is counted, and a repeated run is not ignored.
    EXPECT_EQ(side->Peripherals().AppHostRuns(), 2);
    auto storage = Vm().FindClass(FakeZkPeripherals::StorageServiceClassName);
    // Both folders must be the ones that ApplicationPaths gives the engine, so code on either side
    // of the bridge uses the same places.
    EXPECT_EQ(storage->CallStatic<std::string>("getInternalStoragePath"),
              ApplicationPaths::PersistentDataPath());
    EXPECT_EQ(storage->CallStatic<std::string>("getCacheStoragePath"),
              ApplicationPaths::TemporaryCachePath());
}

}  // namespace
}  // namespace engine::test
