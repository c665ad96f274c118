/*
 * Checks callback wrappers that native code calls through a plain integer value and a static
 * Invoke function. ToIntPtr gives the value, and Invoke uses it to find the wrapper and pass on
 * the argument. By default a wrapper is freed by its first call; with the None option it stays
 * until it is disposed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/CairnetPlugin/Runtime/InteropServices/PInvoke/CallbackWrapper.h"
#include "tests/support/ExpectThrow.h"

namespace Modules::Cairnet::InteropServices::PInvoke::test {
namespace {

// What a native callback delivers as JSON.
struct Reward {
    std::string item;
    int amount = 0;

    template <class Io>
    void ReadFields(Io& io) {
        io.Field("item", item);
        io.Field("amount", amount);
    }
};

namespace P = PInvoke;

TEST(CallbackWrapperTest, ATransientWrapperIsDeliveredOnceAndThenFreed) {
    std::vector<bool> got;
    const auto wrapper = P::BooleanCallbackWrapper::Create([&](bool value) { got.push_back(value); });
    const P::BooleanCallback pair = P::BooleanCallbackWrapperBase::ToCallback(wrapper);
    EXPECT_EQ(pair.ptr, wrapper->ToIntPtr());
    EXPECT_EQ(pair.callback, &P::BooleanCallbackWrapperBase::Invoke);
    pair.callback(pair.ptr, true);
    // The local pointer still holds the wrapper object, so this is about the value given to native
    // code, which was released by the call.
    EXPECT_FALSE(wrapper->IsAllocated());
    // A stale value reaches nothing.
    pair.callback(pair.ptr, false);
    EXPECT_EQ(got, std::vector<bool>{true});
}

TEST(CallbackWrapperTest, ANonTransientWrapperStaysUntilDisposed) {
    int calls = 0;
    std::weak_ptr<P::Int32CallbackWrapper> alive;
    std::uintptr_t value = 0;
    {
        // The block ends the only local ownership, so whatever keeps the wrapper alive afterwards
        // is the value taken from it.
        const auto wrapper = P::Int32CallbackWrapper::Create([&](std::int32_t add) { calls += add; },
                                                             P::CallbackWrapperOptions::None);
        value = wrapper->ToIntPtr();
        // Asking again returns the same value instead of allocating a second one.
        EXPECT_EQ(wrapper->ToIntPtr(), value);
        alive = wrapper;
    }
    // Native code holding the value keeps the wrapper alive.
    for (int i = 0; i < 3; ++i) {
        P::Int32CallbackWrapperBase::Invoke(value, 2);
    }
    // Three calls of 2 each; the count stays at 6 after Dispose, when the same value is invoked
    // again.
    EXPECT_EQ(calls, 6);
    ASSERT_FALSE(alive.expired());
    alive.lock()->Dispose();
    EXPECT_TRUE(alive.expired());
    P::Int32CallbackWrapperBase::Invoke(value, 2);
    EXPECT_EQ(calls, 6);
}

TEST(CallbackWrapperTest, AValueOfAnotherKindIsFreedUncalled) {
    bool called = false;
    const auto wrapper =
        P::BooleanCallbackWrapper::Create([&](bool) { called = true; }, P::CallbackWrapperOptions::None);
    const auto value = wrapper->ToIntPtr();
    // A boolean wrapper's value goes to the Int32 entry point. The kind does not match, so the
    // callback is skipped, and the wrapper is freed although it was created as non-transient.
    P::Int32CallbackWrapperBase::Invoke(value, 1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(wrapper->IsAllocated());
    // Zero stands for no wrapper, and invoking it does nothing.
    P::VoidCallbackWrapperBase::Invoke(0);
    EXPECT_THROW_MESSAGE(P::BooleanCallbackWrapperBase::ToCallback(nullptr), engine::ArgumentNullException,
                         engine::ArgumentNullException("wrapper").Message());
    EXPECT_EQ(P::VoidCallback::ForStaticMethod(nullptr).ptr, 0U);
}

TEST(CallbackWrapperTest, JsonFillsTheRecordAndAFailingCallbackStaysOnTheManagedSide) {
    engine::ScopedLogCapture log;
    Reward got;
    auto json = P::JsonCallbackWrapper<Reward>::Create([&](const Reward& reward) { got = reward; });
    // JSON wrappers are called through the string entry point; the text is parsed into a Reward
    // before the callback sees it.
    P::StringCallbackWrapperBase::Invoke(json->ToIntPtr(), R"({"item":"rock","amount":3})");
    EXPECT_EQ(got.item, "rock");
    EXPECT_EQ(got.amount, 3);

    auto throwing = P::VoidCallbackWrapper::Create([] { throw std::runtime_error("callback broke"); });
    // The exception must not travel into the native caller, so Invoke logs it and returns
    // normally.
    EXPECT_NO_THROW(P::VoidCallbackWrapperBase::Invoke(throwing->ToIntPtr()));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "callback broke"));
    // Unreadable JSON is a failure of the callback too.
    P::StringCallbackWrapperBase::Invoke(
        P::JsonCallbackWrapper<Reward>::Create([](const Reward&) {})->ToIntPtr(), "{oops");
    // Zero shows that transient wrappers are freed even when their callback throws or their JSON
    // cannot be read.
    EXPECT_EQ(P::CallbackWrapper::AllocatedCount(), 0U);
    // Without a callback a call does nothing.
    P::BooleanCallbackWrapperBase::Invoke(P::BooleanCallbackWrapper::Create(nullptr)->ToIntPtr(), true);
}

}  // namespace
}  // namespace Modules::Cairnet::InteropServices::PInvoke::test
