/*
 * Checks a utility that finds registered fields by marker type, compares two objects and records
 * the differences as field names with JSON text, which can then be applied to another object. The
 * small types below are registered in SetUp with different markers and access, and those
 * registrations decide which fields each call sees. Listing and comparing respect the markers and
 * exclusions, while looking up a field by name and applying a value do not.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/ReflectionHelper.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializeUtility.h"
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializedField.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Serialization::test {
namespace {

namespace Ioc = Modules::General::Ioc;
using Modules::General::Reflection::InstanceMembers;
using Modules::General::Reflection::MemberAccess;
using Modules::General::Reflection::NonSerialized;
using Modules::General::Reflection::ReflectionHelper;
using FieldInfo = SerializeUtility::FieldInfo;

// Markers: Saved counts as Tracked.
struct Tracked {};
struct Saved : Tracked {};

// Not registered with the reflection helper. It serves as a field type that JSON text cannot fill.
struct Owner {
    std::string id;
};

// Two levels, not polymorphic: base members are reached through the registered base type.
struct Unit {
    int health = 100;
    std::string name = "unit";
    int cache = 0;
};
struct Hero : Unit {
    int level = 1;
    std::vector<int> items;
    int scratch = 0;
    std::shared_ptr<Owner> owner;
};

class SerializeUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering the base is what lets a search for Tracked also find fields marked Saved.
        ReflectionHelper::Register<Saved>().Base<Tracked>();
        // The three fields differ on purpose: health is public and marked, name is marked without
        // being public, and cache has no marker.
        ReflectionHelper::Register<Unit>()
            .Field<Tracked>("health", &Unit::health, MemberAccess::Public)
            .Field<Tracked>("name", &Unit::name)
            .Field("cache", &Unit::cache);
        // The level field carries the derived marker, and scratch is marked but also excluded from
        // serialization.
        ReflectionHelper::Register<Hero>()
            .Base<Unit>()
            .Field<Saved>("level", &Hero::level)
            .Field<Tracked>("items", &Hero::items)
            .Field<Tracked, NonSerialized>("scratch", &Hero::scratch)
            .Field<Tracked>("owner", &Hero::owner);
    }
    // Both the game state and the debug-build flag are global, so they are reset for the tests
    // that follow.
    void TearDown() override {
        Basement::GameState::Forget();
        engine::Application::SetDebugBuild(false);
    }

    // Reduces the field descriptions to names so that their order can be compared in one step.
    static std::vector<std::string> Names(const std::vector<const FieldInfo*>& fields) {
        std::vector<std::string> names;
        for (const FieldInfo* field : fields) {
            names.push_back(field->Name());
        }
        return names;
    }

    Ioc::Type tracked = Ioc::TypeOf<Tracked>();
};

TEST_F(SerializeUtilityTest, FieldsOfEveryLevelMostDerivedFirst) {
    const Ioc::Type hero = Ioc::TypeOf<Hero>();
    // Within a level the fields keep their order of registration. The excluded scratch is missing,
    // while the unmarked cache is listed, because no marker is asked for here.
    EXPECT_EQ(Names(SerializeUtility::GetDeepFields(hero, InstanceMembers)),
              (std::vector<std::string>{"level", "items", "owner", "health", "name", "cache"}));
    EXPECT_EQ(
        Names(SerializeUtility::GetDeepFields(hero, Modules::General::Reflection::BindingFlags::Instance |
                                                        Modules::General::Reflection::BindingFlags::Public)),
        (std::vector<std::string>{"health"}));

    const FieldInfo* health = SerializeUtility::GetDeepField(hero, "health", InstanceMembers);
    ASSERT_NE(health, nullptr);
    // Found by way of Hero, but the result still names the base type that declares it.
    EXPECT_EQ(health->declaringType, Ioc::TypeOf<Unit>());
    // A field left out of the serialised ones is still found by name.
    EXPECT_NE(SerializeUtility::GetDeepField(hero, "scratch", InstanceMembers), nullptr);
    EXPECT_EQ(SerializeUtility::GetDeepField(hero, "missing", InstanceMembers), nullptr);
    // The search climbs to base types and never down, so Unit does not know Hero's level.
    EXPECT_EQ(SerializeUtility::GetDeepField(Ioc::TypeOf<Unit>(), "level", InstanceMembers), nullptr);

    const auto hero1 = std::make_shared<Hero>();
    hero1->health = 40;
    const auto found = SerializeUtility::FindFields(Ioc::AnyPtr(hero1), tracked);
    std::vector<std::string> keys;
    for (const auto& [key, value] : found) {
        keys.push_back(key);
    }
    // The result is keyed by name, so the order is alphabetical and not that of the types. Asking
    // for Tracked leaves out the unmarked cache.
    EXPECT_EQ(keys, (std::vector<std::string>{"health", "items", "level", "name", "owner"}));
    // The value comes back with the field's own type, so the cast must name exactly int.
    EXPECT_EQ(std::any_cast<int>(found.at("health")), 40);
    EXPECT_TRUE(SerializeUtility::FindFields(Ioc::AnyPtr(hero1), Ioc::TypeOf<Saved>()).contains("level"));
    // Marker matching works one way: a Saved field counts as Tracked, but Tracked fields do not
    // count as Saved.
    EXPECT_EQ(SerializeUtility::FindFields(Ioc::AnyPtr(hero1), Ioc::TypeOf<Saved>()).size(), 1u);
    // An empty marker type or a null object gives an empty result, whereas DiffFields throws on
    // null.
    EXPECT_TRUE(SerializeUtility::FindFields(Ioc::AnyPtr(hero1), Ioc::Type()).empty());
    EXPECT_TRUE(SerializeUtility::FindFields(nullptr, tracked).empty());
}

TEST_F(SerializeUtilityTest, DiffFieldsThenApplyValueRestoresTheChanges) {
    // Turned on for the log lines checked below; TearDown switches it off again.
    engine::Application::SetDebugBuild(true);
    // Both objects start from the same defaults, so the fields assigned below are the sole
    // differences.
    const auto original = std::make_shared<Hero>();
    const auto changed = std::make_shared<Hero>();
    changed->health = 55;
    changed->level = 4;
    changed->items = {7, 8};
    changed->cache = 9;    // not marked
    changed->scratch = 3;  // not serialised

    engine::ScopedLogCapture log;
    // An object compared with itself gives no differences and logs nothing.
    EXPECT_TRUE(SerializeUtility::DiffFields(Ioc::AnyPtr(original), Ioc::AnyPtr(original), tracked).empty());
    EXPECT_EQ(log->Count(), 0u);

    const std::vector<SerializedField> diff =
        SerializeUtility::DiffFields(Ioc::AnyPtr(original), Ioc::AnyPtr(changed), tracked);
    // Five fields were changed but three are recorded, since cache and scratch do not take part.
    // Entries run from the most derived type to its base, and each holds the value of the second
    // object.
    ASSERT_EQ(diff.size(), 3u);
    EXPECT_EQ(diff[0].field, "level");
    EXPECT_EQ(diff[0].jsonValue, "4");
    EXPECT_EQ(diff[1].field, "items");
    EXPECT_EQ(diff[1].jsonValue, "[7,8]");
    EXPECT_EQ(diff[2].field, "health");
    EXPECT_EQ(diff[2].jsonValue, "55");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "level : 4"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "items : [7,8]"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "health : 55"));

    // Against an object of the base type, only the fields both have are compared.
    const auto unit = std::make_shared<Unit>();
    // Level and items do not exist on Unit, and name is equal, which leaves health at 100 against
    // 55.
    const auto baseDiff = SerializeUtility::DiffFields(Ioc::AnyPtr(unit), Ioc::AnyPtr(changed), tracked);
    ASSERT_EQ(baseDiff.size(), 1u);
    EXPECT_EQ(baseDiff[0].field, "health");

    const auto restored = std::make_shared<Hero>();
    for (const SerializedField& field : diff) {
        field.ApplyValue(Ioc::AnyPtr(restored));
    }
    EXPECT_EQ(restored->health, 55);
    EXPECT_EQ(restored->level, 4);
    EXPECT_EQ(restored->items, (std::vector<int>{7, 8}));
    // The cache value 9 was not recorded, so the restored object keeps its default.
    EXPECT_EQ(restored->cache, 0);
    // Limited to Saved, the comparison covers just level, which is 4 in both objects.
    EXPECT_TRUE(
        SerializeUtility::DiffFields(Ioc::AnyPtr(changed), Ioc::AnyPtr(restored), Ioc::TypeOf<Saved>())
            .empty());

    EXPECT_THROW(SerializeUtility::DiffFields(nullptr, Ioc::AnyPtr(changed), tracked),
                 engine::ArgumentNullException);
    EXPECT_THROW(SerializeUtility::DiffFields(Ioc::AnyPtr(original), nullptr, tracked),
                 engine::ArgumentNullException);
}

TEST_F(SerializeUtilityTest, ApplyValueLeavesTheFieldUnchangedUnlessTheValueReads) {
    // The warns flag says whether a warning that quotes the field's name is expected.
    struct Case {
        const char* field;
        const char* json;
        bool warns;
    };
    // For the range case, 1e10 is far above 2147483647, the largest value of a 32-bit int.
    const Case cases[] = {
        {"health", "\"many\"", true},       // another type
        {"health", "1e10", true},           // out of range of the field
        {"health", "{", true},              // not JSON
        {"health", "", true},               // no text at all
        {"health", "null", false},          // no value of the field's type
        {"items", "[1,\"x\"]", true},       // a bad element
        {"owner", "{\"id\":\"o\"}", true},  // the field's type has no JSON form
        {"missing", "1", false},            // no such field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        const auto hero = std::make_shared<Hero>();
        // A list that is not empty shows whether a failed read clears the old contents.
        hero->items = {1};
        engine::ScopedLogCapture log;
        SerializedField{c.field, c.json}.ApplyValue(Ioc::AnyPtr(hero));
        // The other fields are checked in each case as well, so a value written to the wrong field
        // would be noticed.
        EXPECT_EQ(hero->health, 100);
        EXPECT_EQ(hero->items, (std::vector<int>{1}));
        EXPECT_EQ(hero->owner, nullptr);
        // A null value and an unknown field are skipped silently; the other cases must name the
        // field in a warning.
        EXPECT_EQ(log->Contains(engine::LogLevel::Warning, std::string("\"") + c.field + "\""), c.warns);
    }
    // A null target is ignored without an exception.
    EXPECT_NO_THROW(SerializedField("health", "5").ApplyValue(nullptr));

    // A field hidden from serialisation still takes a recorded value by name.
    const auto hero = std::make_shared<Hero>();
    SerializedField("scratch", "6").ApplyValue(Ioc::AnyPtr(hero));
    EXPECT_EQ(hero->scratch, 6);
}

}  // namespace
}  // namespace Serialization::test
