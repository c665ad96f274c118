/*
 * Builds small object trees through GameObject::Create and checks what the tree calls report:
 * world and local poses, reparenting, sibling order, path and component searches, layers, change
 * counts and a rotation constraint. Expected values are worked out by hand from the poses set at
 * the top of each case. Vector results go through a tolerance helper, since rotations bring in
 * rounding. Most calls take effect at once, but the constraint acts only during a frame, so its
 * case runs one after each turn of the parent.
 */
#include <gtest/gtest.h>

#include "engine/scene/RotationConstraint.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

// Empty component types that serve as search keys. Other is not attached to any object here, so a
// search for it shows the result of a lookup without a match.
class Marker : public ComponentT<Marker> {};
class Other : public ComponentT<Other> {};

// Compares axis by axis with non-fatal checks, so a failure shows which axes are off and the test
// goes on.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

class HierarchyTest : public SceneFixture {};

TEST_F(HierarchyTest, WorldPoseThroughRotatedScaledMirroredParents) {
    GameObject* root = GameObject::Create("Root");
    root->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    root->GetTransform().SetRotation(Quaternion::EulerZ(90.0f));
    root->GetTransform().SetLocalScale({2.0f, -1.0f, 1.0f});
    GameObject* child = GameObject::Create("Child", &root->GetTransform());
    Transform& t = child->GetTransform();
    t.SetLocalPosition({1.0f, 1.0f, 0.0f});

    // Scale (2, -1) makes (2, -1); turning 90 degrees makes (1, 2); then the offset.
    ExpectNear(t.Position(), {3.0f, 2.0f, 0.0f});
    // The way back undoes the steps in reverse: (3, 2) less the offset is (1, 2), turned by -90
    // degrees it is (2, -1), and divided by the scale (2, -1) it is (1, 1).
    ExpectNear(root->GetTransform().InverseTransformPoint(t.Position()), {1.0f, 1.0f, 0.0f});
    ExpectNear(t.TransformPoint({0.0f, 0.0f, 0.0f}), t.Position());
    // SetPosition takes world coordinates, so the local position has to absorb the root's pose:
    // (-2, 0) turned back is (0, 2), and divided by the scale it is (0, -2), with z staying -10.
    t.SetPosition({0.0f, 0.0f, -10.0f});
    ExpectNear(t.Position(), {0.0f, 0.0f, -10.0f});
    ExpectNear(t.LossyScale(), {2.0f, -1.0f, 1.0f});
    // An axis is a pure direction: the root's scale of 2 along x does not lengthen it.
    ExpectNear(root->GetTransform().Right(), {0.0f, 1.0f, 0.0f});
}

TEST_F(HierarchyTest, SetParentKeepsWorldOrLocalPose) {
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    anchor->GetTransform().SetRotation(Quaternion::EulerZ(45.0f));
    GameObject* item = GameObject::Create("Item");
    item->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});

    // With true the world pose stays and the local one is recomputed. The anchor is turned by 45
    // degrees, so the item needs a local turn of -45 degrees to keep its world angle at 0.
    item->GetTransform().SetParent(&anchor->GetTransform(), true);
    ExpectNear(item->GetTransform().Position(), {1.0f, 2.0f, 0.0f});
    EXPECT_NEAR(item->GetTransform().EulerAngles().z, 0.0f, 1e-3);
    item->GetTransform().SetParent(nullptr, true);
    ExpectNear(item->GetTransform().Position(), {1.0f, 2.0f, 0.0f});

    // With false the local numbers are kept as they are, so (1, 2) is now read in the anchor's
    // turned frame and the item's world position moves.
    item->GetTransform().SetParent(&anchor->GetTransform(), false);
    ExpectNear(item->GetTransform().LocalPosition(), {1.0f, 2.0f, 0.0f});
    EXPECT_EQ(&item->GetTransform().Root(), &anchor->GetTransform());

    // A cycle is refused and changes nothing.
    anchor->GetTransform().SetParent(&item->GetTransform());
    // The item is already a child of the anchor at this point. The refusal is logged as an error
    // and not thrown, and the anchor remains a root.
    EXPECT_EQ(anchor->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "child of itself"));
}

TEST_F(HierarchyTest, AxesAndRotations) {
    Transform& t = GameObject::Create("T")->GetTransform();
    t.SetRight({0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(t.EulerAngles().z, 90.0f, 1e-3);
    t.SetUp({1.0f, 0.0f, 0.0f});
    // Turning up from +Y to +X is a turn of -90 degrees, which is reported as 270.
    EXPECT_NEAR(t.EulerAngles().z, 270.0f, 1e-3);
    t.SetRotation(Quaternion::Identity());
    t.SetPosition({1.0f, 0.0f, 0.0f});
    // Turns the position about the point and adds the same turn to the rotation, which is why the
    // rotation was reset to identity first.
    t.RotateAround(Vector3::Zero(), Vector3::Forward(), 90.0f);
    ExpectNear(t.Position(), {0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(t.EulerAngles().z, 90.0f, 1e-3);
    t.Rotate({0.0f, 0.0f, 90.0f});
    EXPECT_NEAR(t.EulerAngles().z, 180.0f, 1e-3);
    // The transform stands at (0, 1, 0), so a target at (0, 1, 5) lies straight along +Z.
    t.LookAt({0.0f, 1.0f, 5.0f});
    ExpectNear(t.Forward(), {0.0f, 0.0f, 1.0f});
}

TEST_F(HierarchyTest, ChildrenOrderFindsAndSiblings) {
    GameObject* root = GameObject::Create("UiContainer");
    GameObject* canvas = GameObject::Create("LoadingScreenCanvas", &root->GetTransform());
    GameObject* second = GameObject::Create("Second", &root->GetTransform());
    GameObject* deep = GameObject::Create("Deep", &canvas->GetTransform());
    // A path with a slash is matched from a root, with or without a leading slash, while a bare
    // name matches at any depth.
    EXPECT_EQ(GameObject::Find("UiContainer/LoadingScreenCanvas"), canvas);
    EXPECT_EQ(GameObject::Find("/UiContainer/LoadingScreenCanvas/Deep"), deep);
    EXPECT_EQ(GameObject::Find("Deep"), deep);
    EXPECT_EQ(GameObject::Find("LoadingScreenCanvas/Deep"), nullptr) << "a path starts at a root";
    EXPECT_EQ(root->GetTransform().Find("LoadingScreenCanvas/Deep"), &deep->GetTransform());
    // Deep keeps its own active flag but lies below an inactive parent, which is enough to hide it
    // from the global search. The search from a transform ignores active states.
    canvas->SetActive(false);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(root->GetTransform().Find("LoadingScreenCanvas/Deep"), &deep->GetTransform());

    // The canvas moves from index 0 to 1 and Second closes the gap at 0.
    canvas->GetTransform().SetAsLastSibling();
    EXPECT_EQ(root->GetTransform().GetChild(0), &second->GetTransform());
    EXPECT_EQ(canvas->GetTransform().GetSiblingIndex(), 1);
    EXPECT_THROW((void)root->GetTransform().GetChild(5), ArgumentOutOfRangeException);
}

TEST_F(HierarchyTest, ComponentLookupsInChildrenAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", &root->GetTransform());
    GameObject* shown = GameObject::Create("Shown", &root->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", &shown->GetTransform());
    // The markers are added in an order that differs from the tree order, so the lists below prove
    // that results follow the tree, each parent before its children.
    Marker* hiddenMarker = hidden->AddComponent<Marker>();
    Marker* shownMarker = shown->AddComponent<Marker>();
    Marker* leafMarker = leaf->AddComponent<Marker>();
    Marker* rootMarker = root->AddComponent<Marker>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), rootMarker) << "the object itself first";
    EXPECT_EQ(shown->GetComponentInChildren<Marker>(), shownMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(),
              (std::vector<Marker*>{rootMarker, shownMarker, leafMarker}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{rootMarker, hiddenMarker, shownMarker, leafMarker}));
    // The starting object gets no exception: it is inactive, so its own marker is passed over.
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    EXPECT_EQ(leaf->GetComponentsInParent<Marker>(),
              (std::vector<Marker*>{leafMarker, shownMarker, rootMarker}));
    EXPECT_EQ(leaf->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(true), hiddenMarker);
    // The upward search skips the inactive start but goes on to its active parent.
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(), rootMarker);
    // Asking for the base type matches the first component, and that is the transform, ahead of
    // the Marker added later.
    EXPECT_EQ(root->GetComponent<Component>(), &root->GetTransform());

    EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 3u);
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 4u);
    Templates::Register("T", [](GameObject& t) { t.AddComponent<Marker>(); });
    ASSERT_NE(Templates::Load("T"), nullptr);
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 4u) << "templates are never found";
}

TEST_F(HierarchyTest, LayersAndTags) {
    GameObject* object = GameObject::Create("O");
    LayerMask::SetLayerName(8, "Character");
    object->SetLayer(LayerMask::NameToLayer("Character"));
    EXPECT_EQ(object->Layer(), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Character");
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Each layer sets the bit of its index: 1 for layer 0 and 256 for layer 8, so the mask is 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Character"}).value, (1u << 0) | (1u << 8));
    // Indices run from 0 to 31, one for each bit of the mask.
    EXPECT_THROW(object->SetLayer(32), ArgumentOutOfRangeException);
    object->SetTag("IgnoreExplosionImpulse");
    EXPECT_TRUE(object->CompareTag("IgnoreExplosionImpulse"));
    EXPECT_EQ(GameObject::FindWithTag("IgnoreExplosionImpulse"), object);
}

TEST_F(HierarchyTest, ChangeNoticesCountReadTransformsOnceAndLayerChanges) {
    // The count is shared by all transforms, so the checks compare with its value at the start.
    const std::size_t base = Transform::PendingChangeCount();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    Transform& moved = child->GetTransform();
    parent->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(moved.HasChanged());
    EXPECT_EQ(Transform::PendingChangeCount(), base) << "no reader has cleared it yet";

    // Clearing the flag marks this transform as read, and from here on its next change counts. The
    // parent's flag is never cleared, so its own moves add nothing.
    moved.SetHasChanged(false);
    EXPECT_EQ(Transform::PendingChangeCount(), base);
    parent->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});  // through the parent
    moved.SetLocalScale({2.0f, 2.0f, 2.0f});                 // and again: still one change
    EXPECT_TRUE(moved.HasChanged());
    EXPECT_EQ(Transform::PendingChangeCount(), base + 1);
    moved.SetHasChanged(false);
    EXPECT_EQ(Transform::PendingChangeCount(), base);
    // Setting the flag by hand counts just like a real move.
    moved.SetHasChanged(true);
    EXPECT_EQ(Transform::PendingChangeCount(), base + 1);
    Object::DestroyImmediate(child);
    EXPECT_EQ(Transform::PendingChangeCount(), base) << "a destroyed transform takes its change along";

    const std::uint64_t layers = GameObject::LayerChangeCount();
    // Assigning the layer an object already has is not a change, and neither is a rejected index
    // below.
    parent->SetLayer(parent->Layer());
    EXPECT_EQ(GameObject::LayerChangeCount(), layers);
    parent->SetLayer(5);
    EXPECT_EQ(GameObject::LayerChangeCount(), layers + 1);
    EXPECT_THROW(parent->SetLayer(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(GameObject::LayerChangeCount(), layers + 1);
}

TEST_F(HierarchyTest, RotationConstraintHoldsTheAnchorRotation) {
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->GetTransform().SetRotation(Quaternion::EulerZ(30.0f));
    GameObject* parent = GameObject::Create("Parent");
    GameObject* part = GameObject::Create("Part", &parent->GetTransform());
    auto* constraint = part->AddComponent<RotationConstraint>();
    constraint->AddSource({&anchor->GetTransform(), 1.0f});
    RunFrame();
    EXPECT_NEAR(part->GetTransform().EulerAngles().z, 0.0f, 1e-3) << "inactive until switched on";
    constraint->SetConstraintActive(true);
    for (float angle : {45.0f, 170.0f, 300.0f}) {
        // The parent must turn before the frame runs. At 45 degrees the part needs a local turn of
        // -15 to hold the anchor's 30.
        parent->GetTransform().SetRotation(Quaternion::EulerZ(angle));
        RunFrame();
        EXPECT_NEAR(part->GetTransform().EulerAngles().z, 30.0f, 1e-3) << angle;
    }
}

}  // namespace
}  // namespace engine
