/*
 * Checks the 2D contact relays by dropping boxes in simulated frames and looking at what comes
 * out. A sender component on a collider's object passes enter events to its list of receivers, and
 * recording receivers append one text entry per event to a shared list that the tests compare in
 * order. The later tests read Physics2D's ignore state for pairs of colliders instead, first
 * through a disabler that is itself a receiver of the sender, then through a control that acts on
 * the colliders of one object hierarchy.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Common/Physics2D/Collision2DDisabler.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Common/Physics2D/InternalCollision2DControl.h"
#include "game/Scripts/Common/Physics2D/Trigger2DEnterSender.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace {

using namespace Common::Physics2D;
using engine::BoxCollider2D;
using engine::Physics2D;

// Shared by all recorders, so the order of entries is also the order of calls across different
// receivers.
std::vector<std::string> calls;

// A null component gives "none", so a relay that passes no collider of its own shows up as a text
// mismatch and not as a crash.
[[gnu::noinline]] std::string NameOf(const engine::Component* component) {
    return component != nullptr ? component->GetGameObject().Name() : std::string("none");
}

// A receiver on an object of its own that writes down what it was told.
class Recorder final : public engine::ComponentT<Recorder>, public ICollision2DEnter, public ITrigger2DEnter {
public:
    // The throw comes after the entry is written, so a failing receiver still appears in calls.
    bool fail = false;

    void CollisionEnter2D(const engine::Collision2D& collision) override {
        // Reads as receiver, arriving collider, then the collider on the relay's object, as in "A
        // Box>Ground".
        calls.push_back(NameOf(this) + " " + NameOf(collision.Collider()) + ">" +
                        NameOf(collision.OtherCollider()));
        if (fail) {
            throw std::runtime_error("receiver failed");
        }
    }
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* own) override {
        calls.push_back(NameOf(this) + " " + NameOf(&other) + ">" + NameOf(own));
    }
};

class RelayTest : public engine::testing::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The list outlives a single test, so without this the exact comparisons would see entries
        // from earlier tests.
        calls.clear();
    }
    Recorder* Receiver(const char* name) { return Create(name)->AddComponent<Recorder>(); }
};

TEST_F(RelayTest, CollisionReceiversAreCalledInListOrderWithTheSameCollision) {
    BoxCollider2D* ground = Ground();
    auto* relay = ground->GetGameObject().AddComponent<Collision2DEnterSender>();
    Recorder* gone = Receiver("Gone");
    relay->collisions = {engine::Ref<ICollision2DEnter>(Receiver("A")), engine::Ref<ICollision2DEnter>(gone),
                         engine::Ref<ICollision2DEnter>(Receiver("B"))};
    // The reference stays in the relay's list, so the relay meets a destroyed receiver between two
    // live ones.
    engine::Object::Destroy(&gone->GetGameObject());
    DynamicBox({0.0f, 0.6f});
    RunFrames(20);
    // Must stop the test here if entries are lacking, because the next lines index calls directly.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "A Box>Ground");
    EXPECT_EQ(calls[1], "B Box>Ground");
    EXPECT_EQ(calls.size(), 2u);  // the destroyed receiver is skipped
}

TEST_F(RelayTest, AFailingReceiverEndsTheCallForThatContact) {
    auto* relay = Ground()->GetGameObject().AddComponent<Collision2DEnterSender>();
    Recorder* first = Receiver("A");
    first->fail = true;
    relay->collisions = {engine::Ref<ICollision2DEnter>(first),
                         engine::Ref<ICollision2DEnter>(Receiver("B"))};
    DynamicBox({0.0f, 0.6f});
    RunFrames(20);
    // The single entry shows that B is not reached once A has thrown.
    EXPECT_EQ(calls, std::vector<std::string>{"A Box>Ground"});
    // The exception does not escape RunFrames; its message ends up in the log.
    EXPECT_TRUE(log->Contains("receiver failed"));
}

TEST_F(RelayTest, TriggerRelayPassesItsOwnColliderWhenNoneWasSet) {
    BoxCollider2D* zone = Ground({0.0f, 0.0f}, {4.0f, 4.0f}, "Zone");
    zone->SetIsTrigger(true);
    auto* relay = zone->GetGameObject().AddComponent<Trigger2DEnterSender>();
    relay->triggers = {engine::Ref<ITrigger2DEnter>(Receiver("A"))};
    DynamicBox({0.0f, 0.0f});
    RunFrames(2);
    // The relay's own collider was left unset, so "Zone" after the arrow, and not "none", shows
    // that the relay filled it in.
    EXPECT_EQ(calls, std::vector<std::string>{"A Box>Zone"});
}

TEST_F(RelayTest, DisablerIgnoresMaskedCollidersForEveryProtectedOneUntilRestored) {
    BoxCollider2D* a = Ground({-3.0f, -0.5f}, {2.0f, 1.0f}, "A");
    BoxCollider2D* b = Ground({3.0f, -0.5f}, {2.0f, 1.0f}, "B");
    BoxCollider2D* floor = Ground({0.0f, -0.5f}, {2.0f, 1.0f}, "Floor");
    BoxCollider2D* fixed = Ground({0.0f, 5.0f}, {1.0f, 1.0f}, "Fixed");
    auto* disabler = floor->GetGameObject().AddComponent<Collision2DDisabler>();
    disabler->colliders = {engine::Ref<engine::Collider2D>(a), engine::Ref<engine::Collider2D>(b)};
    disabler->defaultIgnoredColliders = {engine::Ref<engine::Collider2D>(fixed)};
    // Bit 13 matches the layer given to the Weapon box below; the Plain box stays outside the
    // mask.
    disabler->ignoreCollisionMask = engine::LayerMask(1u << 13);
    auto* relay = floor->GetGameObject().AddComponent<Collision2DEnterSender>();
    relay->collisions = {engine::Ref<ICollision2DEnter>(disabler)};

    engine::Rigidbody2D* unmasked = DynamicBox({0.0f, 2.0f}, {0.5f, 0.5f}, "Plain");
    // Both boxes land on the floor, which spans x from -1 to 1, without touching each other: Plain
    // covers -0.25 to 0.25 and Weapon 0.35 to 0.85. A and B are never touched, so their ignores
    // can only come from the relayed floor contact.
    engine::Rigidbody2D* masked = DynamicBox({0.6f, 3.0f}, {0.5f, 0.5f}, "Weapon");
    masked->GetGameObject().SetLayer(13);
    RunFrames(60);
    auto* maskedCollider = masked->GetGameObject().GetComponent<BoxCollider2D>();
    auto* plainCollider = unmasked->GetGameObject().GetComponent<BoxCollider2D>();
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(a, maskedCollider));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, maskedCollider));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, plainCollider));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(a, fixed));
    // Default ignores, then the masked collider once per protected collider.
    ASSERT_EQ(disabler->ignoredColliders.size(), 4u);
    // Two protected colliders times one default fill indexes 0 and 1, so the entries made by the
    // contact start at 2.
    EXPECT_EQ(disabler->ignoredColliders[2].Get(), maskedCollider);
    EXPECT_EQ(disabler->ignoredColliders[3].Get(), maskedCollider);

    // Lifts the default ignores as well as those added by contacts.
    disabler->Restore();
    EXPECT_TRUE(disabler->ignoredColliders.empty());
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, maskedCollider));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(b, maskedCollider));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(b, fixed));
}

TEST_F(RelayTest, DisabledDisablerIgnoresNothingOnContactButKeepsItsDefaults) {
    BoxCollider2D* a = Ground({-3.0f, -0.5f}, {2.0f, 1.0f}, "A");
    BoxCollider2D* floor = Ground();
    BoxCollider2D* fixed = Ground({0.0f, 5.0f}, {1.0f, 1.0f}, "Fixed");
    auto* disabler = floor->GetGameObject().AddComponent<Collision2DDisabler>();
    disabler->colliders = {engine::Ref<engine::Collider2D>(a)};
    disabler->defaultIgnoredColliders = {engine::Ref<engine::Collider2D>(fixed)};
    // With every layer in the mask, only the disabled state can keep the box from being ignored.
    disabler->ignoreCollisionMask = engine::LayerMask::Everything();
    floor->GetGameObject().AddComponent<Collision2DEnterSender>()->collisions = {
        engine::Ref<ICollision2DEnter>(disabler)};
    // Runs a frame while the disabler is still enabled, so its default ignores are in place before
    // it is switched off.
    RunFrame();
    disabler->SetEnabled(false);
    engine::Rigidbody2D* box = DynamicBox({0.0f, 0.6f});
    RunFrames(20);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, box->GetGameObject().GetComponent<BoxCollider2D>()));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(a, fixed));
    // One protected collider times one default; a contact entry would make it 2.
    EXPECT_EQ(disabler->ignoredColliders.size(), 1u);
}

TEST_F(RelayTest, InternalControlIgnoresEveryPairAndRestoresOnlyTheRemainingColliders) {
    engine::GameObject* root = Create("Weapon");
    // Kept inactive until the children and the control exist, so that activation finds all three
    // colliders.
    root->SetActive(false);
    auto* rootBox = root->AddComponent<BoxCollider2D>();
    auto* left = Create("Left", &root->GetTransform())->AddComponent<BoxCollider2D>();
    auto* right = Create("Right", &root->GetTransform())->AddComponent<BoxCollider2D>();
    auto* control = root->AddComponent<InternalCollision2DControl>();
    root->SetActive(true);
    ASSERT_EQ(control->ignoredColliders.size(), 3u);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(rootBox, left));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(left, right));
    // The pairs include a collider with itself.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(left, left));

    ASSERT_NE(left, nullptr);
    engine::Object::Destroy(&left->GetGameObject());
    // Lets the destruction take effect before the control walks its list again.
    RunFrame();
    control->StopIgnoreInternalColliders();
    // The destroyed collider's entry is dropped while the two live ones stay listed, which lets
    // the ignoring be started again below.
    EXPECT_EQ(control->ignoredColliders.size(), 2u);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(rootBox, right));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(right, right));

    control->StartIgnoreInternalColliders();
    // Lifts only the pairs that involve this collider, so the pair of right with itself stays
    // ignored.
    control->StopIgnoreCollider(rootBox);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(rootBox, right));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(right, right));
}

}  // namespace
