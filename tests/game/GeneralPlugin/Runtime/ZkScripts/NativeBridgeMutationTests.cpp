/*
 * Feeds pseudo-random input to the code that receives data from the Android side: deep links,
 * proxy calls and reachability codes. Each test computes beside the call what should happen, or
 * merely requires that nothing throws, so no table of expected results is needed. The fixture
 * supplies a fresh VM and thread dispatcher, and callbacks are counted after a frame has run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/android/ZkTroveCallbackInterface.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityAndroid.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeepLinkParser.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaCallback.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"

namespace NativeBridgeMutationTests {
namespace {

using Modules::General::Utilities::DeepLinkParser;
using NativeBridgeTesting::NativeBridgeFixture;

// Google Test builds a new fixture object for each test, so each one starts the generator from the
// same seed. A failure therefore repeats on the next run, whichever tests ran before it.
class MutationTest : public NativeBridgeFixture {
protected:
    std::mt19937 random{20261227};
};

// Links made of the characters the parser cares about, in every mix.
TEST_F(MutationTest, DeepLinksNeverFail) {
    // Separators make up most of this set, so even short links contain doubled, leading and
    // trailing ones.
    const std::string alphabet = "/?=&:_a1.%# ";
    for (int round = 0; round < 3000; ++round) {
        std::string link;
        // Gives 0 to 23 characters, so the empty link is covered too.
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            link += alphabet[random() % alphabet.size()];
        }
        // The name may itself be a separator such as '=' or '&', which no well-formed parameter
        // would have. The results of the calls are ignored; the test is about exceptions.
        const std::string name(1, alphabet[random() % alphabet.size()]);
        EXPECT_NO_THROW({
            DeepLinkParser::GetPathChunk(link);
            DeepLinkParser::GetSplittedPath(link);
            DeepLinkParser::GetAllParameters(link);
            DeepLinkParser::GetParameterValue(link, name);
            DeepLinkParser::GetParameterValue(link, "");
        }) << link;
    }
}

// Every shape of call reaching proxies of every row: only fitting values run a callback.
TEST_F(MutationTest, ProxyCallsWithWrongKindsAreDropped) {
    int calls = 0;
    // The position in this list matters: the fits expression below refers to the proxies by index.
    // They take nothing, an int, a string with a bool, and a string array, and they share one
    // counter.
    const std::vector<engine::JavaProxyRef> proxies = {
        ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void()>([&] { ++calls; }), -1),
        ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(int)>([&](int) { ++calls; }), -1),
        ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(ZkAndroidJavaCallback::String, bool)>(
                                                 [&](const std::string&, bool) { ++calls; }),
                                             -1),
        ZkAndroidJavaCallback::ProxyCallback(engine::Delegate<void(ZkAndroidJavaCallback::Strings)>(
                                                 [&](const std::vector<std::string>&) { ++calls; }),
                                             0),
    };
    const auto& shapes = engine::ZkTroveCallbackInterface::Shapes();
    int fitting = 0;
    for (int round = 0; round < 400; ++round) {
        const auto& shape = shapes[random() % shapes.size()];
        engine::JavaArgs args;
        for (const auto& type : shape) {
            switch (type.kind) {
                case engine::JavaKind::Boolean:
                    args.emplace_back(random() % 2 == 0);
                    break;
                case engine::JavaKind::Int:
                    // The cast keeps all 32 bits, so negative numbers occur as well.
                    args.emplace_back(static_cast<std::int32_t>(random()));
                    break;
                case engine::JavaKind::StringArray:
                    args.emplace_back(random() % 2 == 0 ? engine::JavaValue()
                                                        : engine::JavaValue(engine::JavaStringArray{"x"}));
                    break;
                // The remaining kinds receive a string, or null about one time in three.
                default:
                    args.emplace_back(random() % 3 == 0 ? engine::JavaValue()
                                                        : engine::JavaValue(std::string("s")));
                    break;
            }
        }
        const std::size_t which = random() % proxies.size();
        // Predicts whether the chosen proxy accepts the call. The size tests come first in each
        // branch, so shape[0] and args[0] are not touched for an empty shape. For the string and
        // bool proxy the kinds alone decide: a null string still counts as fitting.
        const bool fits = (which == 0 && shape.empty()) ||
                          (which == 1 && shape.size() == 1 && shape[0].kind == engine::JavaKind::Int) ||
                          (which == 2 && shape.size() == 2 && shape[0].kind == engine::JavaKind::String &&
                           shape[1].kind == engine::JavaKind::Boolean) ||
                          // Java null has no type: it fits a String[] parameter too.
                          (which == 3 && shape.size() == 1 &&
                           (shape[0].kind == engine::JavaKind::StringArray ||
                            std::holds_alternative<std::monostate>(args[0])));
        fitting += fits ? 1 : 0;
        // A mismatched call must be dropped quietly, without an exception reaching the caller.
        EXPECT_NO_THROW(Vm().CallProxy(proxies[which], engine::ZkTroveCallbackInterface::Method, args));
    }
    // Gives callbacks handed to the main thread their turn before the totals are compared.
    RunFrame();
    EXPECT_EQ(calls, fitting);
}

// Valid codes are 0 to 2. An event is expected for a valid code that differs from the current
// status, so with status 1 the codes 1, 4, 2 raise one event, for the 2.
TEST_F(MutationTest, ReachabilityValuesOutsideTheRangeChangeNothing) {
    auto& handler = Modules::Networking::ReachabilityHandler::Instance();
    int raised = 0;
    handler.NetworkReachabilityStatusChanged().Add(engine::Delegate<void(Modules::Networking::NetworkStatus)>(
        [&](Modules::Networking::NetworkStatus) { ++raised; }));
    int expected = 0;
    // Starts from the handler's own status, so the test does not depend on which one it begins
    // with.
    int last = static_cast<int>(handler.GetNetworkStatus());
    for (int round = 0; round < 2000; ++round) {
        // Yields -3 to 5. The cast comes before the subtraction because the generator's type is
        // unsigned, and 2 - 3 would wrap to a huge number.
        const int value = static_cast<int>(random() % 9) - 3;
        Modules::Networking::ReachabilityAndroid::NetworkReachabilityChanged(value);
        if (value >= 0 && value <= 2 && value != last) {
            ++expected;
            last = value;
        }
        // Checked without running a frame: the status has to be up to date when the call returns.
        EXPECT_EQ(static_cast<int>(handler.GetNetworkStatus()), last);
    }
    EXPECT_EQ(raised, expected);
}

}  // namespace
}  // namespace NativeBridgeMutationTests
