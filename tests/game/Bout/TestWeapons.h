/*
 * Supplies a small set of extra weapons to tests that run the whole booted game. Install prepares
 * everything in one go: it copies the resources, redirects the game to the copy, adds JSON records
 * there and registers templates built in code. The parts meet through strings: a catalogue entry
 * names a record, and the record names a template, so a changed name has to change in both places.
 * The fixtures call Install before Boot, and Take then equips a weapon by its id and hands back
 * the component under test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Json.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStates.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponJumpToTobbleController.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponChangeTobbleTargetMovement.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponDamagingLineRenderer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponSplineTrajectoryFlyer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAvoidanceArea.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleRespawnSettings.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleStateSettings.h"
#include "game/Scripts/Game/Weapons/Typical/MagicWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace BoutTests {

// Test weapons for the booted game: a copy of the shipped resources whose catalogue has a category
// "Tests" of "W/..." records over "T/..." templates built here, each a magic item with one
// presentation part: "Beam" (a damaging line on the character's layer), "Arrow" (a path flyer that
// ends at the walls), "Hop" (a toy that hops to the character), "Settings" (respawn point, forced
// Sleep, walk target, avoidance area).
class TestWeapons {
public:
    using TobbleStates = Game::TobbleModule::FSM::TobbleStates;
    // Sizes, distances, speeds and the jump force below are multiples of this, so they scale with
    // the world. Times, the mass and colours are plain numbers.
    static constexpr float L = Common::Physics2D::WorldScale::Length;

    // Copies the resources under the folder, points the game at them and registers the templates.
    static void Install(const std::filesystem::path& folder) {
        const auto resources = folder / "resources";
        // The copy has no overwrite option and throws on an error, so the folder must exist and
        // must not already hold these files. Working on a copy keeps the records written below out
        // of the shipped resources.
        std::filesystem::copy(TOBBLE_RESOURCES, resources, std::filesystem::copy_options::recursive);
        engine::ApplicationPaths::SetResourcesPath(resources.string());
        // Drops what was loaded under the previous path, so that later loads read from the copy.
        engine::Resources::UnloadAll();
        // Has to follow the copy, because it reads the copied catalogue and writes it back with
        // the test category added.
        WriteRecords(resources);
        RegisterTemplates();
    }

    // The test weapon taken through the switcher; its part of the type.
    template <class T>
    static T* Take(const char* id) {
        const auto switcher = Game::GameServices::GameServicesHub::WeaponSwitcher();
        switcher->ActivateWeapon(id);
        Game::Weapons::WeaponItem* weapon = switcher->ActiveWeapon();
        // An expectation is used because the fatal assertions need a void function. A wrong or
        // missing weapon is therefore reported here and the method still returns, so callers check
        // the pointer themselves.
        EXPECT_TRUE(weapon != nullptr && weapon->Id() == id) << id;
        // The search covers children because the presentation part sits on a child of the weapon's
        // root. Null means either that no weapon is active or that the active one has no such
        // component.
        return weapon != nullptr ? weapon->GetGameObject().GetComponentInChildren<T>() : nullptr;
    }

private:
    static void Write(const std::filesystem::path& resources, const std::string& path,
                      const std::string& json) {
        // The path comes without its extension, as records refer to each other: "W/Beam" is
        // written to W/Beam.json under the resources.
        const auto file = resources / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(file) << json;
    }
    static void WriteRecords(const std::filesystem::path& resources) {
        // A bare member without outer braces, to be spliced into each record just before its
        // closing brace.
        const std::string controller =
            R"("weaponControllerSettings": {"$type": "SimpleWeaponControllerSettings"})";
        // Only this record carries damage and a reward, which the beam needs to hurt the character
        // and pay for each hit.
        Write(resources, "W/Beam",
              R"({"weaponTemplate": "T/Beam", "damageConfig": {"damageValue": 1},
            "weaponEconomicsConfig": {"hitReward": 1}, )" +
                  controller + "}");
        for (const char* name : {"Arrow", "Hop", "Settings"}) {
            // For "Hop" this gives a weaponTemplate of "T/Hop" followed by the controller
            // settings.
            Write(resources, std::string("W/") + name,
                  std::string(R"({"weaponTemplate": "T/)") + name + "\", " + controller + "}");
        }
        const auto containerFile = resources / "Configs/Weapons/WeaponsConfigsContainer.json";
        // The reading stream is a temporary too and is closed before the same file is opened for
        // writing below. Opening it for writing empties it, so the contents must be parsed first.
        engine::Json container = engine::Json::parse(std::ifstream(containerFile));
        engine::Json tests = engine::Json::array();
        for (const char* name : {"Beam", "Arrow", "Hop", "Settings"}) {
            // The key is the bare name that tests pass to Take, and the value is the record's
            // path: "Hop" goes with "W/Hop".
            tests.push_back({{"key", name}, {"value", std::string("W/") + name}});
        }
        // Appends a category, so the shipped ones stay in the list and weapons such as the pistol
        // can still be chosen.
        container["weaponConfigs"]["list"].push_back({{"key", "Tests"}, {"value", {{"list", tests}}}});
        std::ofstream(containerFile) << container.dump(2);
    }
    // Makes the root a weapon and returns a new child for the presentation part. Call it once per
    // template, since each call adds another weapon item to the root.
    static engine::GameObject& Part(engine::GameObject& root, const char* name) {
        root.AddComponent<Game::Weapons::Typical::MagicWeaponItem>();
        return *engine::GameObject::Create(name, &root.GetTransform());
    }
    static void RegisterTemplates() {
        engine::Templates::Register("T/Beam", [](engine::GameObject& root) {
            engine::GameObject& ray = Part(root, "Ray");
            auto* line = ray.AddComponent<engine::LineRenderer>();
            // The points are relative to the ray's own transform, so turning or moving the ray
            // carries the line along. A test reading a point has to take it through TransformPoint
            // to get a world position.
            line->SetUseWorldSpace(false);
            line->SetPositionCount(2);
            line->SetStartWidth(0.1f * L);
            line->SetEndWidth(0.1f * L);
            line->SetStartColor(engine::Color(1.0f, 0.2f, 0.2f, 1.0f));
            line->SetEndColor(engine::Color(1.0f, 0.9f, 0.3f, 1.0f));
            line->SetSortingOrder(40);
            auto* beam = ray.AddComponent<Game::Weapons::Misc::WeaponDamagingLineRenderer>();
            // Refers back to the record written by WriteRecords, the one with the damage value and
            // the hit reward. It is looked up when the builder runs, not when the template is
            // registered.
            beam->weaponConfig =
                engine::AssetRef<Game::Weapons::Misc::WeaponDamagingLineRenderer::WeaponConfig>("W/Beam")
                    .Get();
            beam->mask = engine::LayerMask::GetMask({"Tobble"});
            // The tests put the ray 4 lengths from the character, well within this reach.
            beam->maxLength = 10.0f * L;
        });
        engine::Templates::Register("T/Arrow", [](engine::GameObject& root) {
            engine::GameObject& arrow = Part(root, "Arrow");
            arrow.AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.4f, 0.1f) * L);
            auto* body = arrow.AddComponent<engine::Rigidbody2D>();
            auto* flyer = arrow.AddComponent<Game::Weapons::Misc::WeaponSplineTrajectoryFlyer>();
            flyer->rig = body;
            // The flyer moves the same object that carries the body and the collider.
            flyer->transformableObject = &arrow.GetTransform();
            flyer->linearSpeed = 10.0f * L;
            flyer->rotationTime = 0.05f;
            flyer->needStopWhenOutOfBounds = true;
            flyer->boundsMask = engine::LayerMask::GetMask({"Walls"});
        });
        engine::Templates::Register("T/Hop", [](engine::GameObject& root) {
            engine::GameObject& toy = Part(root, "Toy");
            toy.AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.3f, 0.3f) * L);
            toy.AddComponent<engine::Rigidbody2D>()->SetMass(1.0f);
            auto* jump = toy.AddComponent<Game::Weapons::Controls::Physics::WeaponJumpToTobbleController>();
            jump->jumpForce = 2.0f * L;
            // Half a second between jumps leaves room for about six in the 3 seconds that the test
            // watches; it asks for two.
            jump->timeBetweenJumps = 0.5f;
        });
        engine::Templates::Register("T/Settings", [](engine::GameObject& root) {
            engine::GameObject& settings = Part(root, "Settings");
            // Both points hang from the root and not from the settings child, so that tests find
            // them by name from the root and can move the avoidance area without moving them.
            engine::GameObject* respawnPoint =
                engine::GameObject::Create("RespawnPoint", &root.GetTransform());
            respawnPoint->GetTransform().SetLocalPosition(engine::Vector3(2.0f, 1.0f, 0.0f) * L);
            engine::GameObject* walkTarget = engine::GameObject::Create("WalkTarget", &root.GetTransform());
            auto* respawn = settings.AddComponent<Game::Weapons::Misc::WeaponTobbleRespawnSettings>();
            respawn->RespawnTransform = &respawnPoint->GetTransform();
            respawn->AnimatedRespawn = true;
            auto* state = settings.AddComponent<Game::Weapons::Misc::WeaponTobbleStateSettings>();
            state->TobbleState = TobbleStates::Sleep;
            state->isActivateOnAwake = true;
            // The test reads this flag back from the character's sleep controller, and expects it
            // to be true again once the weapon has gone.
            state->isSleepInterruptableWithTobbleDamaged = false;
            auto* walk = settings.AddComponent<Game::Weapons::Misc::WeaponChangeTobbleTargetMovement>();
            walk->newTarget = &walkTarget->GetTransform();
            walk->isOnAwake = true;
            // The test places the area 1.5 lengths from the character, which is inside this
            // distance.
            settings.AddComponent<Game::Weapons::Misc::WeaponTobbleAvoidanceArea>()->minAvoidanceDistance =
                3.0f * L;
        });
    }
};

}  // namespace BoutTests
