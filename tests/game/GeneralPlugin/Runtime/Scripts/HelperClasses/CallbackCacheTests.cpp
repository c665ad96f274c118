/*
 * Exercises a keyed callback store whose entries are used up by a call, and a reference that goes
 * empty once a pooled object changes hands. The store tests register callbacks under a string key,
 * fire the key and read both the return value and the effects, so a second call shows what the
 * first one left behind. The reference tests move a marker component by hand between taken and
 * returned, or destroy the object, and compare what Get answers before and after.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/AuxiliaryCode/PoolableReference.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/CallbackCache.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using Modules::General::HelperClasses::CallbackCache;
using Modules::General::HelperClasses::PoolableObject;
using Modules::General::HelperClasses::PoolableReference;

struct Recorder {
    std::vector<std::string> calls;
    void First(int value) { calls.push_back("first " + std::to_string(value)); }
    void Second(int value) { calls.push_back("second " + std::to_string(value)); }
};

TEST(CallbackCacheTest, CallsEachCallbackOnceAndForgetsTheKey) {
    CallbackCache<int> cache;
    Recorder recorder;
    EXPECT_FALSE(cache.Call("reward", 1));
    cache.AddCallback("reward", {&recorder, &Recorder::First});
    // Registering the same target and method twice leaves one entry, so the call with 7 logs
    // "first 7" once and then "second 7".
    cache.AddCallback("reward", {&recorder, &Recorder::First});
    cache.AddCallback("reward", {&recorder, &Recorder::Second});
    EXPECT_TRUE(cache.DoesCallersExist("reward"));
    EXPECT_TRUE(cache.Call("reward", 7));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first 7", "second 7"}));
    EXPECT_FALSE(cache.Call("reward", 8));
    EXPECT_FALSE(cache.DoesCallersExist("reward"));

    cache.AddCallback("other", {&recorder, &Recorder::First});
    cache.RemoveAll("other");
    EXPECT_FALSE(cache.DoesCallersExist("other"));
}

TEST(CallbackCacheTest, ThrowingCallbackNeitherStopsTheOthersNorRepeatsThem) {
    CallbackCache<int> cache;
    int calls = 0;
    cache.AddCallback("key", [&calls](int) { ++calls; });
    cache.AddCallback("key", [](int) { throw std::runtime_error("broken"); });
    // Has the same body as the first lambda yet counts as a callback of its own. It sits after the
    // throwing one, so calls reaches 2 only if that exception is caught and the loop goes on.
    cache.AddCallback("key", [&calls](int) { ++calls; });
    EXPECT_TRUE(cache.Call("key", 0));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(cache.Call("key", 0));
    EXPECT_EQ(calls, 2);
}

TEST(CallbackCacheTest, CallbackAddedDuringCallWaitsForTheNextCall) {
    CallbackCache<int> cache;
    int late = 0;
    // Adds to the key while that key is being called. The first call uses up the outer lambda, so
    // the second call finds just the inner one and late becomes 1.
    cache.AddCallback("key", [&](int) { cache.AddCallback("key", [&late](int) { ++late; }); });
    EXPECT_TRUE(cache.Call("key", 0));
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(cache.Call("key", 0));
    EXPECT_EQ(late, 1);
}

class Gun : public engine::ComponentT<Gun> {};

class PoolableReferenceTest : public engine::testing::SceneFixture {};

TEST_F(PoolableReferenceTest, EmptiesOnceTheInstanceChangesHands) {
    engine::GameObject* object = Create("Gun");
    auto* gun = object->AddComponent<Gun>();
    auto* marker = object->AddComponent<PoolableObject>();
    marker->MarkTaken();

    PoolableReference<Gun> reference(gun);
    // Not read until the instance has been returned and taken again, so the copy has to notice the
    // change itself.
    PoolableReference<Gun> copy(reference);
    EXPECT_EQ(reference.Get(), gun);
    marker->MarkReturned();
    EXPECT_EQ(reference.Get(), nullptr);
    marker->MarkTaken();
    EXPECT_EQ(reference.Get(), nullptr);  // for good, even though it is out again
    EXPECT_EQ(copy.Get(), nullptr);       // handed out again since the copy was made

    // A reference made during the present loan works, although the older ones to the same
    // component stay empty.
    PoolableReference<Gun> fresh(gun);
    EXPECT_EQ(fresh.Get(), gun);
}

TEST_F(PoolableReferenceTest, PlainReferenceLastsAsLongAsItsComponent) {
    engine::GameObject* object = Create("Plain");
    auto* gun = object->AddComponent<Gun>();
    PoolableReference<Gun> reference;
    // The object carries no PoolableObject, so destroying it is what empties this reference.
    reference.Set(gun, true);
    EXPECT_EQ(reference.Get(), gun);
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(reference.Get(), nullptr);
    reference.Set(static_cast<Gun*>(nullptr));
    EXPECT_EQ(reference.Get(), nullptr);
}

}  // namespace
