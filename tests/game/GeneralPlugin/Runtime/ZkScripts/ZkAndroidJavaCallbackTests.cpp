/*
 * Checks the proxies that wrap a native delegate as a Java callback. A test makes a proxy with a
 * delegate and a time, calls it with Java values as the VM would, and looks at what the delegate
 * received, on which thread and when. A negative time runs the delegate inside the Java call,
 * whereas zero or more hands it to the main-thread scheduler, so those tests need DrainJava
 * followed by RunFrame. The remaining tests cover the scene object the proxies share, creation on
 * a worker thread and arguments that do not match the delegate.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Thread.h"
#include "engine/platform/android/ZkTroveCallbackInterface.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaCallback.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace ZkAndroidJavaCallbackTests {
namespace {

using NativeBridgeTesting::NativeBridgeFixture;
using S = ZkAndroidJavaCallback::String;
using SA = ZkAndroidJavaCallback::Strings;
using engine::Delegate;
using engine::JavaArgs;
using engine::JavaProxyRef;

std::string Text(const std::string& value) {
    return value;
}
// Each element ends with a semicolon, so {"x", "y"} becomes "[x;y;]" and an empty list would be
// "[]".
std::string Text(const std::vector<std::string>& values) {
    std::string text = "[";
    for (const auto& value : values) {
        text += value + ";";
    }
    return text + "]";
}
// Without this overload a bool would be promoted to int and be written as "1" or "0".
std::string Text(bool value) {
    return value ? "true" : "false";
}
std::string Text(int value) {
    return std::to_string(value);
}

class ProxyTest : public NativeBridgeFixture {
protected:
    // A callback of any shape that writes its values, in order, to `received`.
    auto Recorder() {
        // The generic parameter pack lets this one lambda be stored in a delegate of any shape in
        // the table below.
        return [this](const auto&... values) {
            // Clearing first keeps values of an earlier call out of the result. The fold then
            // appends from left to right with a comma after each value: ("a", true) gives
            // "a,true," and a call without values leaves an empty string.
            received.clear();
            ((received += Text(values) + ","), ...);
            ++calls;
        };
    }
    // Invokes the proxy on the calling thread. To imitate a call from Java, post this to the Java
    // thread.
    void Call(const JavaProxyRef& proxy, const JavaArgs& args) {
        Vm().CallProxy(proxy, engine::ZkTroveCallbackInterface::Method, args);
    }

    std::string received;
    // Atomic because callbacks may count on the Java thread while the test reads on its own.
    std::atomic<int> calls{0};
};

TEST_F(ProxyTest, EveryShapeDeliversItsValuesInOrder) {
    const std::string s1 = "a", s2 = "b", s3 = "c";
    const std::vector<std::string> array{"x", "y"};
    auto r = Recorder();
    struct Row {
        JavaProxyRef proxy;
        JavaArgs args;
        std::string expected;
    };
    // The time of -1 makes each delegate run inside Call, so the loop can check the result at
    // once, without draining the Java thread or running a frame.
    const std::vector<Row> rows = {
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void()>(r), -1), {}, ""},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(S)>(r), -1), {s1}, "a,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(S, bool)>(r), -1), {s1, true}, "a,true,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(S, int)>(r), -1), {s1, 7}, "a,7,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(S, S)>(r), -1), {s1, s2}, "a,b,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(S, S, bool, bool)>(r), -1),
         {s1, s2, true, false},
         "a,b,true,false,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(bool)>(r), -1), {false}, "false,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int)>(r), -1), {-3}, "-3,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(S, S, S, int)>(r), -1),
         {s1, s2, s3, 4},
         "a,b,c,4,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(S, S, int)>(r), -1), {s1, s2, 5}, "a,b,5,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(S, S, int, int)>(r), -1),
         {s1, s2, 5, 6},
         "a,b,5,6,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int, bool)>(r), -1), {8, true}, "8,true,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(SA)>(r), -1), {array}, "[x;y;],"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int, S, S)>(r), -1), {1, s1, s2}, "1,a,b,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int, S)>(r), -1), {1, s1}, "1,a,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int, int, S)>(r), -1), {1, 2, s1}, "1,2,a,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int, int, S, S)>(r), -1),
         {1, 2, s1, s2},
         "1,2,a,b,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int, int, int, S)>(r), -1),
         {1, 2, 3, s1},
         "1,2,3,a,"},
        {ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int, int, int, S, S)>(r), -1),
         {1, 2, 3, s1, s2},
         "1,2,3,a,b,"},
    };
    // Ties the table to the interface: adding a shape there without a row here fails the test.
    ASSERT_EQ(rows.size(), engine::ZkTroveCallbackInterface::Shapes().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Reset for each row, so that a value of 1 means this row's delegate ran exactly once.
        calls = 0;
        Call(rows[i].proxy, rows[i].args);
        EXPECT_EQ(calls, 1) << "row " << i + 1;
        EXPECT_EQ(received, rows[i].expected) << "row " << i + 1;
    }
    // Java null for a String reads as the empty string.
    Call(rows[1].proxy, {engine::JavaValue()});
    // The comma is the recorder's separator after an empty value. The last row left "1,2,3,a,b,"
    // behind, so this text also proves that the delegate ran again.
    EXPECT_EQ(received, ",");
}

TEST_F(ProxyTest, NegativeTimeRunsOnTheJavaThreadInsideTheCall) {
    std::string thread;
    bool ranInside = false;
    auto proxy = ZkAndroidJavaCallback::ProxyCallback(
        Delegate<void(int)>([&](int) { thread = engine::Thread::CurrentName(); }), -1);
    // NaN compares false with every number, so a plain "less than zero" test would not catch it.
    // It is expected to behave like -1.
    auto nanProxy = ZkAndroidJavaCallback::ProxyCallback(Delegate<void()>([&] { ++calls; }), std::nanf(""));
    // `ranInside` is set on the Java thread straight after the call. A callback that had merely
    // been queued would leave `thread` empty at that point.
    side->JavaThread().Post([&] {
        Call(proxy, {1});
        ranInside = !thread.empty();
        Call(nanProxy, {});
    });
    DrainJava();
    EXPECT_TRUE(ranInside);
    EXPECT_EQ(thread, "AndroidUI");
    EXPECT_EQ(calls, 1) << "NaN counts as below zero";
}

// Zero means the next scheduler pass, and a positive time is a delay in unscaled seconds.
TEST_F(ProxyTest, ZeroOrMoreRunsOnTheMainThreadThroughTheScheduler) {
    std::vector<bool> onMain;
    auto now = ZkAndroidJavaCallback::ProxyCallback(
        Delegate<void(bool)>([&](bool) { onMain.push_back(engine::Thread::IsMainThread()); }), 0);
    auto later = ZkAndroidJavaCallback::ProxyCallback(Delegate<void()>([&] { ++calls; }), 0.1f);
    side->JavaThread().Post([&] {
        Call(now, {true});
        Call(later, {});
    });
    DrainJava();
    EXPECT_TRUE(onMain.empty()) << "not inside the call";
    RunFrame();
    ASSERT_EQ(onMain.size(), 1u);
    EXPECT_TRUE(onMain[0]);
    // A scale of zero stops scaled time, so a delay measured in scaled time would never run out.
    engine::Time::SetTimeScale(0.0f);
    // Three steps of 0.02 add 0.06, still short of the 0.1 delay. The next three bring these steps
    // to 0.12, so the callback must have run by then, and once only.
    RunFrames(3, 0.02);
    EXPECT_EQ(calls, 0);
    RunFrames(3, 0.02);
    EXPECT_EQ(calls, 1) << "unscaled time runs while the game is paused";
    // The time scale is global state, so it is set back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

// Creating a proxy on the main thread also creates the shared scene object if there is none. A
// second proxy reuses it, and after its destruction the next proxy makes a new one.
TEST_F(ProxyTest, ProxiesShareOneDummyThatIsRemadeOnceDestroyed) {
    ZkAndroidJavaCallback::ProxyCallback(Delegate<void()>([] {}), -1);
    auto first = ZkAndroidJavaCallback::JavaCallbackProxy::DummyObject();
    ASSERT_TRUE(first);
    // The id is saved now because the object can no longer be asked once it has been destroyed.
    const int firstId = first->GetInstanceID();
    EXPECT_EQ(first->Name(), "AndroidCallbacksDummy");
    ZkAndroidJavaCallback::ProxyCallback(Delegate<void()>([] {}), -1);
    EXPECT_EQ(ZkAndroidJavaCallback::JavaCallbackProxy::DummyObject().Get(), first.Get());

    engine::Object::Destroy(first);
    // Destruction is deferred, so a frame has to run before the reference reads as empty.
    RunFrame();
    EXPECT_FALSE(first);
    ZkAndroidJavaCallback::ProxyCallback(Delegate<void()>([] {}), -1);
    auto second = ZkAndroidJavaCallback::JavaCallbackProxy::DummyObject();
    ASSERT_TRUE(second);
    EXPECT_NE(second->GetInstanceID(), firstId);
}

TEST_F(ProxyTest, ProxyMadeOnAWorkerIsAttachedAndMakesNoSceneObject) {
    engine::JavaProxyRef proxy;
    // Clears the counters so that the attach and detach counted below belong to the worker alone.
    Vm().ResetCounters();
    std::thread worker(
        [&] { proxy = ZkAndroidJavaCallback::ProxyCallback(Delegate<void()>([&] { ++calls; }), 0); });
    // The join also makes the proxy written by the worker visible to this thread.
    worker.join();
    EXPECT_EQ(Vm().AttachCount(), 1u);
    EXPECT_EQ(Vm().DetachCount(), 1u);
    // Scene objects belong to the main thread, so a worker must not create the shared one. The
    // zero-delay callback below still has to run without it.
    EXPECT_FALSE(ZkAndroidJavaCallback::JavaCallbackProxy::DummyObject());
    side->JavaThread().Post([&] { Call(proxy, {}); });
    DrainJava();
    RunFrame();
    EXPECT_EQ(calls, 1) << "the scheduler owns its delayed callback";
}

TEST_F(ProxyTest, ValuesThatDoNotFitAreLoggedAndDropped) {
    auto proxy = ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int)>([&](int) { ++calls; }), -1);
    auto delayed = ZkAndroidJavaCallback::ProxyCallback(Delegate<void(int)>([&](int) { ++calls; }), 0);
    // The delegate takes one int. The rows try no value, a string, a bool, one value too many and
    // an array; note that a bool is not widened to an int.
    const std::vector<JavaArgs> wrong = {
        {}, {std::string("1")}, {true}, {1, true}, {std::vector<std::string>{}}};
    for (const auto& args : wrong) {
        // The posted task refers to an element of `wrong`, so that list has to stay alive until
        // DrainJava has run the tasks.
        side->JavaThread().Post([&] {
            Call(proxy, args);
            Call(delayed, args);
        });
    }
    DrainJava();
    RunFrame();
    EXPECT_EQ(calls, 0);
    std::size_t errors = 0;
    for (const auto& entry : log->Entries()) {
        errors +=
            entry.level == engine::LogLevel::Error && entry.message.find("does not fit") != std::string::npos;
    }
    // Both proxies log for themselves, so the five argument lists give ten errors. The delayed
    // proxy must report a mismatch as well, not just skip its callback.
    EXPECT_EQ(errors, 2 * wrong.size());

    auto empty = ZkAndroidJavaCallback::ProxyCallback(Delegate<void()>(), -1);
    EXPECT_NO_THROW(Call(empty, {})) << "a proxy without a callback ignores every call";
}

}  // namespace
}  // namespace ZkAndroidJavaCallbackTests
