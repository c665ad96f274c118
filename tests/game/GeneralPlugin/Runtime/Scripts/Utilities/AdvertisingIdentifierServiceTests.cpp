/*
 * Checks how an advertising identifier is found, cached and delivered, with a simulated Java side
 * as the store and a scripted answer as the platform. Where no platform answer is set, the request
 * goes to the store during the call; where one is set, delivery waits for frames to run. Answers
 * pass through the fixture's recorder into a shared list, which the assertions then read. Both the
 * script and the store values must be in place before the request, because the lookup may finish
 * inside it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Thread.h"
#include "engine/platform/system/Device.h"
#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/AdvertisingIdentifierService.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace AdvertisingIdentifierServiceTests {
namespace {

using Modules::General::AndroidTarget;
using Modules::General::Utilities::AdvertisingIdentifierService;
using NativeBridgeTesting::NativeBridgeFixture;

constexpr const char* UtilitiesClass = "com.zktrove.Utilities.Utilities";

// Lets a test choose the store target per instance by overriding the virtual that the lookup
// consults.
class TargetedService : public AdvertisingIdentifierService {
public:
    explicit TargetedService(AndroidTarget storeTarget) : target(storeTarget) {}

protected:
    AndroidTarget StoreTarget() const override { return target; }

private:
    AndroidTarget target;
};

class AdvertisingIdTest : public NativeBridgeFixture {
protected:
    struct Delivery {
        std::string id;
        bool onMainThread;
    };
    engine::Delegate<void(const std::string&)> Recorder() {
        // The delegate captures the fixture and appends to its list, so it must not be called
        // after the test ends. The thread is judged at the moment of delivery, since it can't be
        // told afterwards.
        return engine::Delegate<void(const std::string&)>([this](const std::string& id) {
            deliveries.push_back({id, engine::Thread::IsMainThread() && !insideJava});
        });
    }
    std::size_t NativeCalls(const char* method) { return Vm().CallsOf(method).size(); }

    std::vector<Delivery> deliveries;
    bool insideJava = false;
};

TEST_F(AdvertisingIdTest, RefusedRequestAsksTheStoreDuringTheCallAndCaches) {
    side->Utilities().SetGooglePlayAdvertisingId("google-id");
    AdvertisingIdentifierService service;
    service.GetAdvertisingIdentifier(Recorder(), false);
    ASSERT_EQ(deliveries.size(), 1u) << "delivered during the call";
    EXPECT_EQ(deliveries[0].id, "google-id");
    // The second request is answered from the cache: another delivery arrives, yet the native call
    // count below stays at one.
    service.GetAdvertisingIdentifier(Recorder(), false);
    EXPECT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].id, "google-id");
    EXPECT_EQ(NativeCalls(AdvertisingIdentifierService::GetGooglePlayAdvertisingIdMethodName), 1u);

    // The store value changes first, so that "new-id" can only come from a fresh lookup and not
    // from the cached "google-id".
    side->Utilities().SetGooglePlayAdvertisingId("new-id");
    service.GetAdvertisingIdentifier(Recorder(), true);
    EXPECT_EQ(deliveries.back().id, "new-id") << "a reset looks it up again";
    EXPECT_EQ(AdvertisingIdentifierService::InitQueueService().Order(), -20000);
}

TEST_F(AdvertisingIdTest, StoreTargetsDecide) {
    side->Utilities().SetAmazonAdvertisingId(std::nullopt);
    struct Case {
        AndroidTarget target;
        std::string expected;
    };
    const Case cases[] = {
        {AndroidTarget::Huawei, AdvertisingIdentifierService::DefaultAdvertisingId},
        {AndroidTarget::None, AdvertisingIdentifierService::DefaultAdvertisingId},
        {AndroidTarget::Samsung, AdvertisingIdentifierService::DefaultAdvertisingId},
        {AndroidTarget::Amazon, ""},
    };
    for (const auto& c : cases) {
        TargetedService service(c.target);
        // The list is shared by the rounds, so it is emptied for the size of one and index 0 to
        // mean this target's answer.
        deliveries.clear();
        service.GetAdvertisingIdentifier(Recorder(), false);
        ASSERT_EQ(deliveries.size(), 1u);
        EXPECT_EQ(deliveries[0].id, c.expected) << static_cast<int>(c.target);
    }
    // Amazon answered Java null: the cache stays empty, so the next request asks again.
    TargetedService amazon(AndroidTarget::Amazon);
    // A null delegate is accepted, and the lookup still runs and fills the cache, which is all
    // that is checked here.
    amazon.GetAdvertisingIdentifier(nullptr, false);
    side->Utilities().SetAmazonAdvertisingId("amazon-id");
    amazon.GetAdvertisingIdentifier(nullptr, false);
    EXPECT_EQ(amazon.CachedIdentifier(), "amazon-id");
}

TEST_F(AdvertisingIdTest, FailingNativeCallGivesTheDefaultAndStartUpGoesOn) {
    // The Java method throws instead of answering. The service has to turn that into the default
    // identifier and an error log entry, and still call back, or a start-up step waiting for it
    // would hang.
    side->FailStatic(UtilitiesClass, AdvertisingIdentifierService::GetGooglePlayAdvertisingIdMethodName,
                     "java.lang.IllegalStateException", "no play services");
    AdvertisingIdentifierService service;
    int completed = 0;
    service.GetAdvertisingIdentifier(Recorder(), false);
    EXPECT_NO_THROW(service.GetAdvertisingIdentifier(
        engine::Delegate<void(const std::string&)>([&](const std::string&) { ++completed; }), false));
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].id, AdvertisingIdentifierService::DefaultAdvertisingId);
    EXPECT_EQ(service.CachedIdentifier(), AdvertisingIdentifierService::DefaultAdvertisingId);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[AdvertisingIdentifier]"));
}

TEST_F(AdvertisingIdTest, AcceptedAnswerIsDeliveredOnTheMainThread) {
    engine::Device::AdvertisingIdentifierAnswer answer;
    answer.advertisingId = "platform-id";
    engine::Device::SetAdvertisingIdentifierAnswer(answer);
    AdvertisingIdentifierService service;
    // The request comes from a second thread to show that delivery does not happen on the caller's
    // thread. Joining first means that the empty list below is read when the call has already
    // returned, with no frame run yet.
    std::thread caller([&] { service.GetAdvertisingIdentifier(Recorder(), false); });
    caller.join();
    EXPECT_TRUE(deliveries.empty());
    // Delivery needs frames, and the sleep lets real time pass between them. The limit of 50
    // frames ends the loop if nothing is ever delivered.
    for (int frame = 0; frame < 50 && deliveries.empty(); ++frame) {
        RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].id, "platform-id");
    EXPECT_TRUE(deliveries[0].onMainThread);
    EXPECT_EQ(NativeCalls(AdvertisingIdentifierService::GetGooglePlayAdvertisingIdMethodName), 0u);
    // 300 frames of 0.02 s are 6 s, which passes the 5 s time-out, so a fall-back still pending
    // would show up as a second delivery.
    RunFrames(300, 0.02);
    EXPECT_EQ(deliveries.size(), 1u) << "the time-out does not deliver a second time";
}

TEST_F(AdvertisingIdTest, SilentPlatformFallsBackToTheStoreAfterFiveSeconds) {
    engine::Device::AdvertisingIdentifierAnswer silence;
    silence.neverAnswers = true;
    engine::Device::SetAdvertisingIdentifierAnswer(silence);
    side->Utilities().SetGooglePlayAdvertisingId("google-id");
    AdvertisingIdentifierService service;
    auto task = service.GetAdvertisingIdentifierAsync(250, false);
    // 245 frames of 0.02 s make 4.9 s, just short of the fall-back. The next 20 bring the total to
    // 5.3 s, which covers 5 s plus one poll interval of 250 ms.
    RunFrames(245, 0.02);
    EXPECT_FALSE(task.IsCompleted());
    RunFrames(20, 0.02);
    ASSERT_TRUE(task.IsCompleted()) << "completes within a poll interval of the 5 s fall-back";
    EXPECT_EQ(task.Result(), "google-id");
}

TEST_F(AdvertisingIdTest, AsyncFormCompletesWithinADelayOfTheDelivery) {
    engine::Device::AdvertisingIdentifierAnswer answer;
    answer.advertisingId = "platform-id";
    answer.delay = std::chrono::milliseconds(0);
    engine::Device::SetAdvertisingIdentifierAnswer(answer);
    AdvertisingIdentifierService service;
    auto task = service.GetAdvertisingIdentifierAsync(250, false);
    int frames = 0;
    while (!task.IsCompleted() && frames < 100) {
        RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++frames;
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "platform-id");
    // 250 ms divided by 20 ms is 12.5, so the poll falls due in the 13th frame, and the limit
    // leaves one more for the delivery itself.
    EXPECT_LE(frames, 14) << "250 ms of 20 ms frames after the delivery";
}

}  // namespace
}  // namespace AdvertisingIdentifierServiceTests
