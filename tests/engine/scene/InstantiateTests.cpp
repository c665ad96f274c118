/*
 * Checks what Object::Instantiate makes from templates, live objects and parts of templates. Panel
 * and Lamp form a tree with references between its parts, one reference leading out of it, and
 * events bound to methods. In a copy, inner references and bound calls have to lead to the copy's
 * own parts, while the outer one stays as it was. Templates come from a builder function
 * registered under a path and fetched with Templates::Load. The remaining checks cover copied
 * state, placement under a parent, and empty or unknown sources.
 */
#include <gtest/gtest.h>

#include "engine/scene/BoundEvent.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::SceneFixture;

// Lamp has this as a second base, so an ILight pointer to a lamp may hold another address than the
// Lamp pointer. A copied Ref<ILight> must still reach the right base.
class ILight {
public:
    virtual ~ILight() = default;
    virtual void Switch(bool on) = 0;
};

// A target of bound calls, with a Ref back to its holder.
class Lamp : public ComponentT<Lamp>, public ILight {
public:
    void Switch(bool on) override { lit = on; }
    // Flips the state instead of setting it, so a call delivered twice would leave the lamp dark
    // and fail the checks.
    void Toggle() { lit = !lit; }
    // Subtracts from the current value, so repeated calls add up: one call with 0.25 takes 1.0 to
    // 0.75.
    void Dim(float amount) { brightness -= amount; }
    bool lit = false;
    float brightness = 1.0f;
};

// Holds references into its own hierarchy and out of it, and a bound event.
class Panel : public ComponentT<Panel> {
public:
    Ref<Lamp> lamp;
    Ref<ILight> light;
    Ref<GameObject> self;
    Ref<Transform> childTransform;
    Ref<GameObject> outside;
    std::vector<Ref<Lamp>> lamps;
    BoundEvent<> onPress;
    // The value given to Invoke is passed on to the bound method, unlike onPress, whose bound
    // calls bring their own arguments.
    BoundEvent<float> onSlide;
    // A plain value that is not listed in ListRefs and still has to arrive in a copy.
    int presses = 0;

protected:
    // Hands the visitor the base's references first and then each Ref, list of Refs and event of
    // this class. Events belong here because their bound calls hold references to targets.
    void ListRefs(RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(lamp, light, self, childTransform, outside, lamps, onPress, onSlide);
    }
};

class InstantiateTest : public SceneFixture {
protected:
    // "Panel" root with a Panel, child "Lamp" with a Lamp, child "Off" (inactive) with a Lamp.
    void RegisterPanel(GameObject* outsideObject) {
        // The pointer is captured by value, so the builder stays usable after this function has
        // returned.
        Templates::Register("UI/Panel", [outsideObject](GameObject& root) {
            Panel* panel = root.AddComponent<Panel>();
            Lamp* lamp = GameObject::Create("Lamp", &root.GetTransform())->AddComponent<Lamp>();
            GameObject* off = GameObject::Create("Off", &root.GetTransform());
            off->SetActive(false);
            Lamp* spare = off->AddComponent<Lamp>();
            panel->lamp = lamp;
            panel->light = Ref<ILight>(lamp);
            panel->self = &root;
            panel->childTransform = &lamp->GetTransform();
            panel->outside = outsideObject;
            // The same lamp is also held by two fields above and by bound calls, so a copy has to
            // resolve all of them to one new lamp.
            panel->lamps = {lamp, spare};
            panel->onPress.AddBound(Ref<Lamp>(lamp), &Lamp::Toggle);
            // The argument true is stored with the bound call, so a press switches Off on, a
            // change the test can see.
            panel->onPress.AddBound(Ref<GameObject>(off), &GameObject::SetActive, true);
            panel->onSlide.AddBound(Ref<Lamp>(lamp), &Lamp::Dim);
            // A position away from the origin tells a copy that keeps the template's place from
            // one given its own.
            root.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
        });
    }
};

TEST_F(InstantiateTest, TemplateCopiesPointAtTheirOwnParts) {
    GameObject* outsideObject = GameObject::Create("Outside");
    RegisterPanel(outsideObject);
    GameObject* prefab = Templates::Load("UI/Panel");
    ASSERT_NE(prefab, nullptr);
    // The name is the last part of the path, so "UI/Panel" gives "Panel".
    EXPECT_EQ(prefab->Name(), "Panel");
    EXPECT_TRUE(prefab->IsDormant());
    EXPECT_EQ(GameObject::Find("Panel"), nullptr) << "templates are outside every scene";
    EXPECT_EQ(Templates::Load("UI/Panel"), prefab) << "built once";

    GameObject* first = Object::Instantiate(prefab);
    // The given position replaces the template's (1, 2, 0).
    GameObject* second = Object::Instantiate(prefab, Vector3{5.0f, 0.0f, 0.0f}, Quaternion::Identity());
    for (GameObject* copy : {first, second}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), "Panel(Clone)");
        EXPECT_FALSE(copy->IsDormant());
        Panel* panel = copy->GetComponent<Panel>();
        ASSERT_NE(panel, nullptr);
        Transform* lampChild = copy->GetTransform().Find("Lamp");
        ASSERT_NE(lampChild, nullptr);
        EXPECT_EQ(lampChild->Name(), "Lamp") << "only the root is renamed";
        Lamp* ownLamp = lampChild->GetComponent<Lamp>();
        EXPECT_EQ(panel->lamp.Get(), ownLamp);
        EXPECT_EQ(panel->light.Get(), static_cast<ILight*>(ownLamp));
        EXPECT_EQ(panel->self.Get(), copy);
        EXPECT_EQ(panel->childTransform.Get(), lampChild);
        EXPECT_EQ(panel->outside.Get(), outsideObject) << "references out of the hierarchy stay";
        ASSERT_EQ(panel->lamps.size(), 2u);
        // The second entry must be the lamp on this copy's Off child, so the order of the list is
        // kept too.
        EXPECT_EQ(&panel->lamps[1]->GetGameObject(), &copy->GetTransform().Find("Off")->GetGameObject());
        EXPECT_FALSE(copy->GetTransform().Find("Off")->GetGameObject().ActiveSelf())
            << "active states are kept";

        // This has to come after the check that Off is inactive, since the press activates it. The
        // effects are then looked for on this copy's own parts.
        panel->onPress.Invoke();
        panel->onSlide.Invoke(0.25f);
        EXPECT_TRUE(ownLamp->lit);
        EXPECT_FLOAT_EQ(ownLamp->brightness, 0.75f);
        EXPECT_TRUE(copy->GetTransform().Find("Off")->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(first->GetTransform().Position(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(second->GetTransform().Position(), (Vector3{5.0f, 0.0f, 0.0f}));
    // Looked up after both copies were pressed, when a call still bound to the template would have
    // left its mark.
    Lamp* templateLamp = prefab->GetTransform().Find("Lamp")->GetComponent<Lamp>();
    ASSERT_NE(templateLamp, nullptr);
    EXPECT_FALSE(templateLamp->lit) << "the template is untouched";
}

TEST_F(InstantiateTest, LiveHierarchyCopyKeepsCurrentStateAndRemapsReferences) {
    GameObject* root = GameObject::Create("Live");
    Panel* panel = root->AddComponent<Panel>();
    GameObject* child = GameObject::Create("Lamp", &root->GetTransform());
    Lamp* lamp = child->AddComponent<Lamp>();
    panel->lamp = lamp;
    panel->onPress.AddBound(Ref<Lamp>(lamp), &Lamp::Toggle);
    int runtimeCalls = 0;
    panel->onPress.AddListener([&runtimeCalls] { ++runtimeCalls; });
    // Lets both components start first, so the values set below are those of a running object.
    RunFrame();
    lamp->brightness = 0.4f;  // current state, changed after start
    panel->presses = 7;
    lamp->SetEnabled(false);

    // Given a component, Instantiate copies its whole object with the children and returns the
    // matching component of the copy. The new parent here is the very object being copied.
    Panel* copy = Object::Instantiate(panel, &root->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(copy->presses, 7);
    Lamp* copiedLamp = copy->lamp.Get();
    ASSERT_NE(copiedLamp, nullptr);
    EXPECT_NE(copiedLamp, lamp);
    EXPECT_FLOAT_EQ(copiedLamp->brightness, 0.4f);
    EXPECT_FALSE(copiedLamp->Enabled());
    // The count leaves out bound calls: it is 0 although the copy's bound Toggle still runs below,
    // even on a disabled lamp.
    EXPECT_EQ(copy->onPress.ListenerCount(), 0u) << "run-time listeners are not copied";
    copy->onPress.Invoke();
    EXPECT_TRUE(copiedLamp->lit);
    EXPECT_FALSE(lamp->lit);
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_NE(copy->GetInstanceID(), panel->GetInstanceID());
}

TEST_F(InstantiateTest, PlacementRules) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    parent->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* original = GameObject::Create("Original");
    original->GetTransform().SetPosition({1.0f, 1.0f, 0.0f});

    // With a parent alone, the original's (1, 1) becomes the local position, which puts the copy
    // at (12, 2) in the world.
    GameObject* local = Object::Instantiate(original, &parent->GetTransform());
    EXPECT_EQ(local->GetTransform().LocalPosition(), (Vector3{1.0f, 1.0f, 0.0f}));
    // With true the world pose is kept: the local position becomes (-4.5, 0.5) and the local scale
    // halves to cancel the parent's 2.
    GameObject* world = Object::Instantiate(original, &parent->GetTransform(), true);
    EXPECT_EQ(world->GetTransform().Position(), (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(world->GetTransform().LossyScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    // An explicit position and rotation are meant in world space even when a parent is given.
    GameObject* placed = Object::Instantiate(original, Vector3{0.0f, 4.0f, 0.0f}, Quaternion::EulerZ(90.0f),
                                             &parent->GetTransform());
    EXPECT_EQ(placed->GetTransform().Position(), (Vector3{0.0f, 4.0f, 0.0f}));
    EXPECT_NEAR(placed->GetTransform().EulerAngles().z, 90.0f, 1e-3);
    // The cast gives the null pointer a type, so that an overload can be chosen.
    EXPECT_THROW(Object::Instantiate(static_cast<const GameObject*>(nullptr)), ArgumentException);
    EXPECT_THROW(Object::Instantiate(Ref<GameObject>()), ArgumentException);
}

TEST_F(InstantiateTest, ChildOfTemplateAndUnknownPath) {
    Templates::Register("Weapons/Gun", [](GameObject& root) {
        GameObject* barrel = GameObject::Create("Barrel", &root.GetTransform());
        barrel->GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
        barrel->AddComponent<Lamp>();
    });
    GameObject* gun = Templates::Load("Weapons/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Name(), "Gun");
    Transform* barrel = gun->GetTransform().Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    // The copy of a template's child has no parent, so its local offset is now its world position,
    // and it wakes although its source is dormant.
    GameObject* copy = Object::Instantiate(&barrel->GetGameObject());
    EXPECT_EQ(copy->GetTransform().Position(), (Vector3{0.5f, 0.0f, 0.0f}));
    Lamp* copiedLamp = copy->GetComponent<Lamp>();
    ASSERT_NE(copiedLamp, nullptr);
    EXPECT_TRUE(copiedLamp->IsActiveAndEnabled());
    // An unknown path gives null and a warning that names the path, not an exception.
    EXPECT_EQ(Templates::Load("Weapons/Missing"), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Weapons/Missing"));
}

}  // namespace
}  // namespace engine
