/*
 * Exercises the object handle by pointing handles at objects made in the fixture's fresh engine,
 * destroying those objects at once, and checking what the surviving handles then report. The last
 * test reaches below the handle into the slot that backs an object, because a handle's validity
 * rests on the generation stored there.
 */
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

// Has no engine base class, so a handle to it has to find the engine object behind a plain
// interface pointer.
class IPart {
public:
    virtual ~IPart() = default;
    virtual int Id() const = 0;
};

class Part : public ComponentT<Part>, public IPart {
public:
    int Id() const override { return 42; }
};

// Copying a handle is a plain byte copy, so it can't count references or keep the object alive.
static_assert(std::is_trivially_copyable_v<Ref<GameObject>>);

class RefTest : public SceneFixture {};

TEST_F(RefTest, EmptyLiveAndDestroyedHandles) {
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_EQ(empty.Get(), nullptr);

    GameObject* object = GameObject::Create("A");
    Part* part = object->AddComponent<Part>();
    Ref<GameObject> a = object;
    Ref<GameObject> again = object;
    Ref<Part> partRef = part;
    Ref<Component> asComponent = partRef;  // upcast
    Ref<IPart> asInterface(part);
    EXPECT_TRUE(a == again);
    EXPECT_TRUE(a == object);
    EXPECT_EQ(asInterface->Id(), 42);
    EXPECT_EQ(asComponent.As<Part>().Get(), part);
    // A cast to a type the component doesn't have gives an empty handle, not an exception.
    EXPECT_FALSE(asComponent.As<Transform>());
    EXPECT_EQ(asInterface.GetObject(), part);

    // Two handles to one object must hash alike as well as compare equal, or the set would hold
    // two entries.
    std::unordered_set<Ref<GameObject>> set{a, again};
    EXPECT_EQ(set.size(), 1u);

    Object::DestroyImmediate(object);
    for (bool alive : {static_cast<bool>(a), static_cast<bool>(partRef), static_cast<bool>(asInterface),
                       static_cast<bool>(asComponent)}) {
        EXPECT_FALSE(alive);
    }
    EXPECT_TRUE(a == again) << "dead handles of one object stay equal";
    // Both test false, yet they differ: comparing with an empty handle doesn't tell whether an
    // object has died.
    EXPECT_FALSE(a == empty);

    // A new object reusing the cell is not reachable through the old handle.
    GameObject* next = GameObject::Create("B");
    EXPECT_FALSE(a);
    EXPECT_NE(next->GetInstanceID(), 0);
}

TEST_F(RefTest, InstanceIdsAreUnique) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), a->GetTransform().GetInstanceID());
    EXPECT_EQ(a->GetHashCode(), a->GetInstanceID());
}

// A cell whose generation would wrap is retired: a handle from its last use can never see a later
// object. (Four billion reuses are simulated by ageing the cell of a live object.)
TEST_F(RefTest, CellAtTheLastGenerationIsRetiredNotReused) {
    GameObject* old = GameObject::Create("Old");
    ObjectSlot* cell = old->Slot();
    cell->generation = std::numeric_limits<std::uint32_t>::max();
    // Taken after the ageing, so it carries the last generation; the assertion confirms it is live
    // before the object goes.
    Ref<GameObject> stale = old;
    ASSERT_TRUE(stale);
    const std::uint32_t retired = ObjectSlots::RetiredCount();
    Object::DestroyImmediate(old);
    EXPECT_EQ(ObjectSlots::RetiredCount(), retired + 1);

    std::vector<Ref<GameObject>> later;
    for (int i = 0; i < 3000; ++i) {  // more than a chunk of cells
        GameObject* object = GameObject::Create("New");
        EXPECT_NE(object->Slot(), cell);
        // Nothing in the loop is destroyed, so each new object needs a further cell.
        later.emplace_back(object);
    }
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_THROW((void)stale->Name(), NullReferenceException);
}

}  // namespace
}  // namespace engine
