/*
 * Checks how device reachability becomes a network status and gets to its listeners along two
 * routes. The Android handler reads a starting value through the Java bridge and then receives
 * changes on a Java thread, while the editor version polls as frames run. Both stay silent when
 * the value has not changed. The fixture gathers events under a mutex because they arrive on
 * another thread.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/base/Thread.h"
#include "engine/platform/android/ZkTroveCallbackInterface.h"
#include "engine/platform/system/Device.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityAndroid.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityEditor.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityEditorHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace ReachabilityTests {
namespace {

using engine::NetworkReachability;
using Modules::Networking::NetworkStatus;
using Modules::Networking::ReachabilityHandler;
using NativeBridgeTesting::NativeBridgeFixture;

class ReachabilityTest : public NativeBridgeFixture {
protected:
    // Records each status together with the thread that delivered it. The delegate captures the
    // fixture, so it must not fire once the fixture is gone.
    void Subscribe(ReachabilityHandler& handler) {
        handler.NetworkReachabilityStatusChanged().Add(
            engine::Delegate<void(NetworkStatus)>([this](NetworkStatus s) {
                std::lock_guard lock(mutex);
                received.push_back(s);
                threads.push_back(engine::Thread::CurrentName());
            }));
    }
    std::mutex mutex;
    std::vector<NetworkStatus> received;
    std::vector<std::string> threads;
};

TEST_F(ReachabilityTest, CreationReadsTheStatusWithoutAnEvent) {
    // Set before the first Instance call, because creating the handler is what reads the status.
    engine::Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    auto& handler = ReachabilityHandler::Instance();
    EXPECT_EQ(&ReachabilityHandler::Instance(), &handler);
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::ReachableViaWwan);
    EXPECT_EQ(side->Reachability().InitCount(), 1);
    // Instance has been called twice by now, so a single query and a single init show that the
    // handler was created once.
    EXPECT_EQ(Vm().CallsOf("ZkNetworkReachabilityNetworkStatus").size(), 1u);
    EXPECT_EQ(Vm().CallsOf("ZkNetworkReachabilityInit")[0].owner,
              "com.zktrove.ZkNetworkReachability.ZkNetworkReachability");
    // The value read at creation is not replayed to a later subscriber.
    Subscribe(handler);
    DrainJava();
    EXPECT_TRUE(received.empty());
}

TEST_F(ReachabilityTest, DeviceChangesReachSubscribersOnTheJavaThread) {
    auto& handler = ReachabilityHandler::Instance();
    Subscribe(handler);
    for (auto value : {NetworkReachability::NotReachable, NetworkReachability::NotReachable,
                       NetworkReachability::ReachableViaLocalAreaNetwork}) {
        engine::Device::SetInternetReachability(value);
        // Draining after each change delivers it before the next value is set, so the changes
        // cannot merge.
        DrainJava();
    }
    // Three values give two events: the second NotReachable equals the first and is dropped.
    EXPECT_EQ(received,
              (std::vector<NetworkStatus>{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWiFi}))
        << "an equal value raises nothing";
    EXPECT_EQ(threads, (std::vector<std::string>{"AndroidUI", "AndroidUI"}));
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);

    // Setting the current status directly is also ignored, so the count stays at two.
    handler.SetNetworkStatus(NetworkStatus::ReachableViaWiFi);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(ReachabilityTest, ValuesOutsideTheThreeAreLoggedAndIgnored) {
    auto& handler = ReachabilityHandler::Instance();
    Subscribe(handler);
    // Includes the nearest values on either side of the valid range 0 to 2, and the smallest int.
    // They go straight to the callback, without the device.
    for (int value : {-1, 3, 1000, INT32_MIN}) {
        Modules::Networking::ReachabilityAndroid::NetworkReachabilityChanged(value);
    }
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "network status 3 is not 0, 1 or 2"));

    // Makes the Java side answer the status query with 7. Reset drops the handler, so the next
    // Instance asks again. A bad value at creation gives NotReachable, while a bad change above
    // kept the old status.
    side->AnswerStatic("com.zktrove.ZkNetworkReachability.ZkNetworkReachability",
                       "ZkNetworkReachabilityNetworkStatus", std::int32_t{7});
    ReachabilityHandler::Reset();
    EXPECT_EQ(ReachabilityHandler::Instance().GetNetworkStatus(), NetworkStatus::NotReachable);
}

TEST_F(ReachabilityTest, EditorPollsOncePerSecondOfRealTime) {
    std::vector<NetworkStatus> reported;
    Modules::Networking::ReachabilityEditor editor([&](NetworkStatus s) { reported.push_back(s); });
    EXPECT_EQ(editor.GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);
    engine::Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // 45 frames of 0.02 s are 0.9 s, just short of the next look.
    RunFrames(45, 0.02);
    EXPECT_TRUE(reported.empty()) << "the next look is a second after the first";
    // Ten more frames bring the total to 1.1 s, past the one-second mark.
    RunFrames(10, 0.02);
    EXPECT_EQ(reported, std::vector<NetworkStatus>{NetworkStatus::ReachableViaWwan});
    // Another 1.2 s leaves time for at least one more look at the same value.
    RunFrames(60, 0.02);
    EXPECT_EQ(reported.size(), 1u) << "unchanged values are not reported";

    editor.Handler().StopChecking();
    engine::Device::SetInternetReachability(NetworkReachability::NotReachable);
    // 1.2 s would be enough to notice the change if polling were still running.
    RunFrames(60, 0.02);
    EXPECT_EQ(reported.size(), 1u);
}

}  // namespace
}  // namespace ReachabilityTests
