/*
 * Checks how a GUIBehaviour binds to a scene object, finds named elements below it and handles
 * ownership. Given only an element, it uses that object and leaves it in the scene on Drop; given
 * a template and a parent, Create makes an object under the parent and Drop destroys it. Name
 * lookups need CreateElementsMap to have run after Create. A separate test covers WeakRef.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/WeakRef.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using Basement::ZuvekFramework::AppEngine::GUIBehaviour;
using Basement::ZuvekFramework::AppEngine::WeakRef;
using engine::GameObject;
using engine::Ref;

class Panel : public GUIBehaviour {
public:
    explicit Panel(GameObject* element) : GUIBehaviour(element) {}
    Panel(GameObject* templateObject, engine::RectTransform* parent) : GUIBehaviour(templateObject, parent) {}
};

class GUIBehaviourTest : public engine::testing::SceneFixture {
protected:
    // "_Root" > ("_Title", "Body" > ("Inner" > "_Deep"), "_Button")
    GameObject* MakeElement() {
        GameObject* root = Create("_Root");
        root->AddComponent<engine::RectTransform>();
        Create("_Title", &root->GetTransform());
        GameObject* body = Create("Body", &root->GetTransform());
        GameObject* inner = Create("Inner", &body->GetTransform());
        // "_Deep" gets a RectTransform and "_Title" does not, which lets the lookups below tell a
        // missing component from a missing name.
        Create("_Deep", &inner->GetTransform())->AddComponent<engine::RectTransform>();
        Create("_Button", &root->GetTransform());
        return root;
    }
};

TEST_F(GUIBehaviourTest, MapHoldsPrefixedDescendantsOnly) {
    GameObject* element = MakeElement();
    Panel panel(element);
    // Before the map is built a lookup raises instead of answering false.
    EXPECT_THROW(panel.HasElement("_Title"), engine::NullReferenceException);
    panel.Create();
    EXPECT_TRUE(panel.initialized());
    EXPECT_EQ(panel.rectangle(), element->GetComponent<engine::RectTransform>());
    panel.CreateElementsMap("_");
    // The root is left out although its name has the prefix. "Body" and "Inner" lack the prefix,
    // yet the search still passes through them to reach "_Deep".
    EXPECT_FALSE(panel.HasElement("_Root"));
    EXPECT_FALSE(panel.HasElement("Body"));
    EXPECT_TRUE(panel.HasElement("_Deep"));
    EXPECT_NE(panel.GetRectangle("_Deep"), nullptr);
    EXPECT_THROW(panel.GetElement("Inner"), engine::KeyNotFoundException);

    engine::RectTransform* rect = nullptr;
    // The result tells whether the name is in the map, not whether the component exists: "_Title"
    // gives true with a null pointer, "Body" gives false.
    EXPECT_TRUE(panel.TryGetElementComponent("_Title", rect));
    EXPECT_EQ(rect, nullptr);
    EXPECT_FALSE(panel.TryGetElementComponent("Body", rect));

    Create("_Title", &element->GetTransform());
    EXPECT_THROW(panel.CreateElementsMap("_"), engine::DuplicateKeyException);
    // The failed rebuild still leaves "_Title" available for lookup.
    EXPECT_TRUE(panel.HasElement("_Title"));
}

TEST_F(GUIBehaviourTest, OwnedElementsAreMadeUnderTheParentAndDestroyedOnDrop) {
    GameObject* templateObject = MakeElement();
    templateObject->GetTransform().SetLocalPosition(engine::Vector3(5.0f, 6.0f, 0.0f));
    GameObject* canvas = Create("Canvas");
    // The offset shows which position is kept: keeping the world position would give a local x of
    // 5 - 100 = -95, while the test expects 5.
    canvas->GetTransform().SetPosition(engine::Vector3(100.0f, 0.0f, 0.0f));
    auto* parent = canvas->AddComponent<engine::RectTransform>();

    Panel panel(templateObject, parent);
    panel.Create();
    // A Ref turns false once its object is destroyed, so it can be tested after Drop, unlike a raw
    // pointer.
    Ref<GameObject> made = panel.sceneObject();
    ASSERT_TRUE(made);
    EXPECT_NE(made.Get(), templateObject);
    EXPECT_EQ(made->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_EQ(made->GetTransform().LocalPosition(), engine::Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_TRUE(made->ActiveSelf());
    EXPECT_FALSE(panel.callActions());  // created, not playing

    panel.Drop();
    // Runs a frame so that the destruction has taken effect before the reference is checked.
    RunFrame();
    EXPECT_FALSE(made);

    Panel external(templateObject);
    external.Create();
    // An element supplied from outside cannot be moved to another parent through the panel.
    EXPECT_THROW(external.SetParent(parent), engine::InvalidOperationException);
    external.Drop();
    RunFrame();
    EXPECT_NE(templateObject->GetTransform().ChildCount(), 0u);  // still in the scene
}

TEST_F(GUIBehaviourTest, WeakRefWithoutTargetIsNeverAlive) {
    WeakRef<int> empty;
    EXPECT_FALSE(empty.isAlive());
    EXPECT_EQ(empty.obj(), nullptr);
    auto value = std::make_shared<int>(3);
    WeakRef<int> held(value);
    EXPECT_TRUE(held.isAlive());
    // Releases the only shared_ptr, which shows that a WeakRef does not keep its target alive.
    value.reset();
    EXPECT_FALSE(held.isAlive());
}

}  // namespace
