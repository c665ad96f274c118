/*
 * Passes values from a fake Java side through callback wrappers for Android and checks that each
 * one reaches its C++ callback. CallProxy plays the part of Java calling onComplete on a proxy,
 * with a value that fits the wrapper's kind. The Java VM is one shared instance, so the test
 * resets it before and after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/java/JavaVm.h"
#include "game/CairnetPlugin/Runtime/InteropServices/AndroidJni/CallbackWrapper.h"

namespace Modules::Cairnet::InteropServices::AndroidJni::test {
namespace {

// What the Java side delivers as JSON.
struct Reward {
    // Stays empty unless the JSON has a field "item"; ReadFields ties the two together.
    std::string item;

    template <class Io>
    void ReadFields(Io& io) {
        io.Field("item", item);
    }
};

TEST(CallbackWrapperTest, AndroidProxiesCompleteOnTheirInterfaces) {
    engine::JavaVm::Instance().Reset();
    auto side = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance());
    auto& vm = engine::JavaVm::Instance();
    std::vector<std::string> got;
    auto boolean =
        std::make_shared<BooleanCallbackWrapper>([&](bool v) { got.push_back(v ? "true" : "false"); });
    auto int32 =
        std::make_shared<Int32CallbackWrapper>([&](std::int32_t v) { got.push_back(std::to_string(v)); });
    auto text = std::make_shared<StringCallbackWrapper>([&](const std::string& v) { got.push_back(v); });
    auto none = std::make_shared<VoidCallbackWrapper>([&] { got.push_back("void"); });
    auto json =
        std::make_shared<JsonCallbackWrapper<Reward>>([&](const Reward& r) { got.push_back(r.item); });
    // The JSON wrapper takes its payload as a string, like the text wrapper, but announces an
    // interface name of its own.
    EXPECT_EQ(json->InterfaceName(), AppJsonCallbackName);
    vm.CallProxy(boolean, "onComplete", {true});
    vm.CallProxy(int32, "onComplete", {7});
    vm.CallProxy(text, "onComplete", {std::string("hello")});
    vm.CallProxy(none, "onComplete");
    vm.CallProxy(json, "onComplete", {std::string(R"({"item":"bat"})")});
    EXPECT_EQ(got, (std::vector<std::string>{"true", "7", "hello", "void", "bat"}));
    // What the callback raises goes back to the Java side's bridge.
    auto throwing = std::make_shared<VoidCallbackWrapper>([] { throw std::runtime_error("no"); });
    EXPECT_THROW(vm.CallProxy(throwing, "onComplete"), std::runtime_error);
    // The fake side was built on the VM, so it is destroyed before the VM is reset.
    side.reset();
    vm.Reset();
}

}  // namespace
}  // namespace Modules::Cairnet::InteropServices::AndroidJni::test
