/*
 * Covers run-time type descriptions: how types register, how their names are printed and how casts
 * use them. Plain classes register through a macro with an optional base, templates through a
 * partial specialisation, and nested templates by describing themselves. The tests then look types
 * up with TypeOf, or from an object with GetType, and compare addresses, since one type has one
 * description. Casts walk the same hierarchy and put the registered names into their error text.
 */
#include "engine/base/Type.h"

#include <gtest/gtest.h>

#include "engine/base/Cast.h"
#include "tests/support/ExpectThrow.h"

namespace Game::Collections {
// These templates stay empty because the tests use them just as types.
template <class K, class V>
struct Map {};
template <class T>
struct List {};
template <class T>
struct Outer {
    // A nested template cannot be matched by a partial specialisation, so it describes itself.
    template <class U>
    struct Inner {
        // The enclosing type is passed as an already closed type, so Inner<std::string> within
        // Outer<int> keeps the int with its parent and lists just string as its own argument.
        static engine::TypeSpec DescribeType() {
            return engine::TypeSpec::Nested(engine::TypeOf<Outer<T>>(), "Inner", {&engine::TypeOf<U>()});
        }
    };
    // Has no description of its own, so the display test composes one by hand.
    struct Plain {};
};
}  // namespace Game::Collections

namespace Game::Events {
// The virtual destructor makes the hierarchy polymorphic, which finding an object's run-time type
// through a base reference depends on.
struct IEvent {
    virtual ~IEvent() = default;
};
struct SceneEvent : IEvent {};
struct SceneClear : SceneEvent {};
struct SceneStart : SceneEvent {};
struct Unrelated {
    virtual ~Unrelated() = default;
};
}  // namespace Game::Events

ENGINE_REGISTER_TYPE(Game::Events::IEvent, "Game.Events", "IEvent");
// The last argument names the direct base. Longer chains come from following these links, so
// SceneClear reaches IEvent by way of SceneEvent.
ENGINE_REGISTER_TYPE(Game::Events::SceneEvent, "Game.Events", "SceneEvent", Game::Events::IEvent);
ENGINE_REGISTER_TYPE(Game::Events::SceneClear, "Game.Events", "SceneClear", Game::Events::SceneEvent);
ENGINE_REGISTER_TYPE(Game::Events::SceneStart, "Game.Events", "SceneStart", Game::Events::SceneEvent);

// One partial specialisation serves each instantiation. Describing Map<std::string, List<int>>
// asks TypeOf for its arguments first, which in turn describes List<int> and int.
template <class K, class V>
struct engine::TypeRegistration<Game::Collections::Map<K, V>> {
    static TypeSpec Describe() {
        return TypeSpec::Generic("Game.Collections", "Map", {&TypeOf<K>(), &TypeOf<V>()});
    }
};
template <class T>
struct engine::TypeRegistration<Game::Collections::List<T>> {
    static TypeSpec Describe() { return TypeSpec::Generic("Game.Collections", "List", {&TypeOf<T>()}); }
};
template <class T>
struct engine::TypeRegistration<Game::Collections::Outer<T>> {
    static TypeSpec Describe() { return TypeSpec::Generic("Game.Collections", "Outer", {&TypeOf<T>()}); }
};

namespace engine {
namespace {

using namespace Game::Collections;

TEST(Type, DisplayNames) {
    const Type& innerOfInt = TypeOf<Outer<int>::Inner<std::string>>();
    const Type& plainOfInt = TypeRegistry::InternUnbound(TypeSpec::Nested(TypeOf<Outer<int>>(), "Plain"));
    const Type& grid = TypeRegistry::InternUnbound(TypeSpec::Array(TypeOf<int>(), 2));
    // An array of one dimension whose elements are two-dimensional grids. The outer rank is
    // printed first, giving int[][,].
    const Type& arrayOfGrids = TypeRegistry::InternUnbound(TypeSpec::Array(grid, 1));
    const Type& openMap = TypeRegistry::InternUnbound(TypeSpec::Generic(
        "Game.Collections", "Map", {&Type::GenericParameter("K"), &Type::GenericParameter("V")}));

    struct Case {
        // Held by reference, so the descriptions must outlive the table.
        const Type& type;
        bool fullName;
        bool parameterNames;
        std::string expected;
    };
    const Case cases[] = {
        {TypeOf<int>(), true, false, "int"},
        {TypeOf<std::string>(), true, false, "string"},
        {TypeOf<Game::Events::SceneClear>(), true, false, "Game.Events.SceneClear"},
        {TypeOf<Game::Events::SceneClear>(), false, false, "SceneClear"},
        {TypeOf<Map<std::string, List<int>>>(), true, false,
         "Game.Collections.Map<string, Game.Collections.List<int>>"},
        {TypeOf<Map<std::string, List<int>>>(), false, false, "Map<string, List<int>>"},
        {innerOfInt, true, false, "Game.Collections.Outer<int>+Inner<string>"},
        {innerOfInt, false, false, "Inner<string>"},
        {plainOfInt, true, false, "Game.Collections.Outer<int>+Plain"},
        {TypeOf<int[]>(), true, false, "int[]"},
        {arrayOfGrids, true, false, "int[][,]"},
        {openMap, true, false, "Game.Collections.Map<,>"},
        {openMap, true, true, "Game.Collections.Map<K, V>"},
    };
    for (const auto& c : cases) {
        // The first flag adds the namespace and enclosing types, also inside the arguments; the
        // second fills in the parameter names of an open generic, turning Map<,> into Map<K, V>.
        EXPECT_EQ(c.type.DisplayName(c.fullName, c.parameterNames), c.expected);
    }
    using IntMap = Map<int, int>;
    using FloatMap = Map<int, float>;
    // The aliases are needed because the preprocessor would split Map<int, int> at its comma. The
    // short name carries the number of type arguments after a backtick.
    EXPECT_EQ(TypeOf<IntMap>().Name(), "Map`2");
    // Comparing addresses shows that the static and the run-time lookup reach the same
    // description.
    EXPECT_EQ(&TypeOf<IntMap>(), &GetType(IntMap{}));
    EXPECT_NE(&TypeOf<IntMap>(), &TypeOf<FloatMap>());
}

TEST(Type, BaseChainAndRunTimeType) {
    using namespace Game::Events;
    EXPECT_TRUE(TypeOf<SceneClear>().IsAssignableTo(TypeOf<IEvent>()));
    EXPECT_TRUE(TypeOf<IEvent>().IsAssignableFrom(TypeOf<SceneEvent>()));
    EXPECT_FALSE(TypeOf<IEvent>().IsAssignableTo(TypeOf<SceneClear>()));

    SceneClear clear;
    // The static type is the base, so the lookup has to use the object's real type.
    const IEvent& asBase = clear;
    EXPECT_EQ(&GetType(asBase), &TypeOf<SceneClear>());
    // SceneStart is never named through TypeOf before this line: registration at start-up finds it.
    std::unique_ptr<IEvent> start = std::make_unique<SceneStart>();
    EXPECT_EQ(GetType(*start).DisplayName(), "Game.Events.SceneStart");
}

TEST(Cast, ConvertsOrRaisesInvalidCast) {
    using namespace Game::Events;
    SceneClear clear;
    IEvent* event = &clear;
    EXPECT_EQ(Cast<SceneEvent>(event), &clear);
    // A null pointer passes through as null and does not count as a failed cast.
    EXPECT_EQ(Cast<SceneEvent>(static_cast<IEvent*>(nullptr)), nullptr);

    // This object really is a SceneEvent, so casting it down to SceneClear must fail: Cast throws,
    // while As returns null.
    SceneEvent plain;
    IEvent* other = &plain;
    EXPECT_THROW_MESSAGE(
        Cast<SceneClear>(other), InvalidCastException,
        "Unable to cast object of type 'Game.Events.SceneEvent' to type 'Game.Events.SceneClear'.");
    EXPECT_EQ(As<SceneClear>(other), nullptr);
}

}  // namespace
}  // namespace engine
