/*
 * Exercises the parts of a weapon item that are shared by all weapons: its list of gameplay
 * elements, its pools and the lookup of its identifier. Weapons are built in code from a small
 * test weapon, with a stub element that records its binding. The tests follow an item through
 * Initialize and Deinitialize and check what is connected, released or left alone. Destroyed
 * objects are examined a frame later through references that turn false once their object is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/Scripts/Game/Weapons/IWeaponGameplayElement.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"
#include "tests/game/Scripts/Game/Weapons/WeaponTestFixture.h"

namespace WeaponTests {
namespace {

using Game::Weapons::IWeaponGameplayElement;
using Game::Weapons::Utils::WeaponInitializationUtils;

// A gameplay element that notes how it was bound.
class Element final : public engine::ComponentT<Element>, public IWeaponGameplayElement {
public:
    // Hands out the event itself, so the test can count the listeners the item adds and removes.
    engine::Event<IWeaponGameplayElement*>& OnInteract() override { return interact; }
    void Initialize(
        Game::Weapons::WeaponItem* item,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&)
        override {
        // Keeps only the item and ignores the config, which is why the tests can pass null for it.
        boundTo = item;
    }
    engine::Event<IWeaponGameplayElement*> interact;
    Game::Weapons::WeaponItem* boundTo = nullptr;
};

class WeaponItemTest : public WeaponTest {};

TEST_F(WeaponItemTest, FillListsTheTemplatesElementsAndInitializeBindsTheCopies) {
    // Builds one element on the root and one on a child. Fill comes last, when both are in place
    // to be listed.
    engine::Templates::Register("T/WithElements", [](engine::GameObject& made) {
        auto* item = made.AddComponent<TestWeapon>();
        made.AddComponent<Element>();
        engine::GameObject::Create("Barrel", &made.GetTransform())->AddComponent<Element>();
        item->Fill();
    });
    auto* copy = engine::Object::Instantiate(engine::Templates::Load("T/WithElements"));
    auto* item = copy->GetComponent<TestWeapon>();
    ASSERT_NE(item, nullptr);
    // The list was filled on the template, so the copy's list must have been redirected to the
    // copy's own elements. The pointer comparisons below would fail if it still led to the
    // template.
    const auto elements = item->GetElementsByType<Element>();
    ASSERT_EQ(elements.size(), 2u);
    // The copies' own elements, in hierarchy order.
    EXPECT_EQ(elements[0], copy->GetComponent<Element>());
    EXPECT_EQ(elements[1], copy->GetTransform().GetChild(0)->GetGameObject().GetComponent<Element>());
    EXPECT_EQ(item->Index(), -1);
    EXPECT_EQ(item->GetDamagePos(), engine::Vector2(0.0f, 0.0f));

    item->Initialize("Gun", nullptr);
    EXPECT_EQ(elements[0]->boundTo, item);
    EXPECT_EQ(elements[1]->boundTo, item);
    // Initialize leaves exactly one listener on the element's event, and Deinitialize must take it
    // away again.
    EXPECT_EQ(elements[0]->interact.Count(), 1u);
    item->Deinitialize();
    EXPECT_EQ(elements[0]->interact.Count(), 0u);
    EXPECT_EQ(item->Index(), -1);
}

// The items are never initialized here, so the exceptions do not depend on a weapon's setup.
TEST_F(WeaponItemTest, TouchesOfAControllerDrivenItemAreNotImplemented) {
    auto* item = Create("Gun")->AddComponent<TestWeapon>();
    EXPECT_THROW(item->StartTouch(0, engine::Vector2()), engine::NotImplementedException);
    EXPECT_THROW(item->UpdateTouch(0, engine::Vector2()), engine::NotImplementedException);
    EXPECT_THROW(item->EndTouch(0, engine::Vector2()), engine::NotImplementedException);
}

TEST_F(WeaponItemTest, DeinitializingOneWeaponClearsSharedEffectsAndIdleItemsOnly) {
    auto* first = Create("First")->AddComponent<TestWeapon>();
    auto* second = Create("Second")->AddComponent<TestWeapon>();
    first->Initialize("Gun", nullptr);
    second->Initialize("Other", nullptr);
    // The two weapons have different names yet use the same pools, which is what lets one weapon's
    // Deinitialize reach objects the other has taken.
    ASSERT_EQ(first->EffectsPool(), second->EffectsPool());
    ASSERT_EQ(first->ItemsPool(), second->ItemsPool());

    auto* effectTemplate = Create("Spark");
    auto* itemTemplate = Create("Box");
    engine::Ref<engine::GameObject> effect = second->EffectsPool()->TakeSceneObject(effectTemplate);
    engine::Ref<engine::GameObject> usedItem = first->ItemsPool()->TakeSceneObject(itemTemplate);
    engine::Ref<engine::GameObject> otherItem = second->ItemsPool()->TakeSceneObject(itemTemplate);
    engine::Ref<engine::GameObject> idleItem = second->ItemsPool()->TakeSceneObject(itemTemplate);
    // Given back only after all three boxes were taken. An earlier return could let a later take
    // receive the same object, and there would be no separate idle one to check.
    second->ItemsPool()->Restore(idleItem.Get());

    first->Deinitialize();
    // The references are checked after a frame, when the destruction has taken effect.
    Frame();
    EXPECT_FALSE(effect);  // the second weapon's effect in use goes too
    EXPECT_TRUE(usedItem);
    // Boxes in use survive whichever weapon took them. Only the one lying in the pool is removed.
    EXPECT_TRUE(otherItem);
    EXPECT_FALSE(idleItem);
}

TEST_F(WeaponItemTest, WeaponIdentifierOfAnyObject) {
    auto* weapon = Create("Weapon");
    weapon->AddComponent<TestWeapon>()->Initialize("Gun", nullptr);
    weapon->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Gun");
    weapon->AddComponent<Game::Weapons::WeaponSwitch::WeaponTrashBinElement>();
    auto* barrel = Create("Barrel", &weapon->GetTransform());

    auto* spawned = Create("Spawned");
    // The barrel carries neither component itself, so what the spawned object receives has to be
    // found on the barrel's parent.
    WeaponInitializationUtils::AddWeaponInitializationComponents(*spawned, barrel->GetTransform());
    EXPECT_NE(spawned->GetComponent<Game::Weapons::WeaponSwitch::WeaponTrashBinElement>(), nullptr);

    auto* bullet = Create("Bullet");
    // The bullet has no WeaponIdentifier. Its name can come only through the weapon given to its
    // damage item.
    bullet->AddComponent<Game::Weapons::Typical::WeaponPhysDamageItem>()->Initialize(
        weapon->GetComponent<TestWeapon>(), nullptr);
    auto* bulletChild = Create("Shell", &bullet->GetTransform());

    auto* bare = Create("Bare");
    auto* bareSpawn = Create("BareSpawn");
    WeaponInitializationUtils::AddWeaponInitializationComponents(*bareSpawn, bare->GetTransform());
    // With no weapon above the source there is nothing to pass on, and the object must stay as it
    // was.
    EXPECT_EQ(bareSpawn->ComponentCount(), 1u);  // its transform only

    struct Case {
        const char* what;
        engine::GameObject* object;
        std::string expected;
    };
    // A child finds the identifier of the weapon above it, but the shell does not find the
    // bullet's damage item: that counts only on the object asked about. An object without any
    // source gives an empty string.
    const Case cases[] = {
        {"weapon root", weapon, "Gun"},           {"child of the weapon", barrel, "Gun"},
        {"spawned and tagged", spawned, "Gun"},   {"bullet's own damage item", bullet, "Gun"},
        {"child of the bullet", bulletChild, ""}, {"nothing", bare, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WeaponInitializationUtils::GetWeaponIdentifier(c.object->GetTransform()), c.expected);
    }

    // Spawned objects can outlive their weapon, so both must still know the name after it is
    // destroyed.
    engine::Object::Destroy(weapon);
    Frame();
    EXPECT_EQ(WeaponInitializationUtils::GetWeaponIdentifier(spawned->GetTransform()), "Gun");
    EXPECT_EQ(WeaponInitializationUtils::GetWeaponIdentifier(bullet->GetTransform()), "Gun");
}

}  // namespace
}  // namespace WeaponTests
