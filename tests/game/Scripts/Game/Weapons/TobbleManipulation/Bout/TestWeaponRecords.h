/*
 * Gives the tests six weapons that the switcher can take by id, through the catalogue, a record
 * and a template. Install builds a resource folder whose catalogue lists them and writes a small
 * record for each that names its template; Register supplies those templates as functions that
 * build the objects. The part of the id after the space ties these together: "Test Hold" has the
 * record W/Hold and the template T/Hold. Both calls must have run before a weapon is taken by its
 * id.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Common/Physics2D/Trigger2DEnterSender.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleCuts.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleDragger.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleHold.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/WeaponTobbleManipulations.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponClingingItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPeriodicDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace ManipulationBoutTests {

// The weapon root of the test templates: binds the parts under it that must know their weapon, as a
// weapon's spawners bind what they make.
class RigWeapon final : public engine::ComponentT<RigWeapon, Game::Weapons::WeaponItem> {
public:
    // The base runs first, so the weapon has its own id and config by the time its parts are given
    // a pointer to it. The parts share the same config.
    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override {
        WeaponItem::Initialize(weaponId, config);
        for (auto* part :
             GetGameObject().GetComponentsInChildren<Game::Weapons::IWeaponItemInitializable>(true)) {
            part->Initialize(this, config);
        }
    }
};

// The shipped resources seen through a folder of the test's own that adds the test weapons: every
// entry is a link to the shipped one, except the weapon catalogue, which gains a category "Test"
// with the records "W/..." written here (their templates "T/..." are registered by Register).
class TestWeaponRecords {
public:
    // Install writes a record for each id, so a new one here also needs its template in Register.
    static constexpr const char* Ids[] = {"Test Hold", "Test Drag",  "Test Cling",
                                          "Test Ray",  "Test Slice", "Test Kill"};

    static void Install(const std::filesystem::path& shipped, const std::filesystem::path& root) {
        namespace fs = std::filesystem;
        // Each call leaves out one name, which the next call creates as a real folder with links
        // of its own. The catalogue is left out as well because writing through a link would
        // change the shipped file.
        LinkAllBut(shipped, root, "Configs");
        LinkAllBut(shipped / "Configs", root / "Configs", "Weapons");
        LinkAllBut(shipped / "Configs" / "Weapons", root / "Configs" / "Weapons",
                   "WeaponsConfigsContainer.json");
        std::ifstream in(shipped / "Configs" / "Weapons" / "WeaponsConfigsContainer.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string catalogue = text.str();
        // The catalogue's list of categories ends with "]" then the closing of "weaponConfigs".
        const std::size_t end = catalogue.rfind(']');
        // Starts with a comma because it goes in after the last category, just before the final
        // "]"; the shipped list must therefore hold at least one category.
        std::string test = R"(, {"key": "Test", "value": {"list": [)";
        bool first = true;
        for (const char* id : Ids) {
            // For "Test Hold" this adds {"key": "Test Hold", "value": "W/Hold"}; the path is given
            // without .json.
            test += std::string(first ? "" : ", ") + R"({"key": ")" + id + R"(", "value": "W/)" + File(id) +
                    R"("})";
            first = false;
        }
        test += "]}}";
        catalogue.insert(end, test);
        Write(root / "Configs" / "Weapons" / "WeaponsConfigsContainer.json", catalogue);
        const std::string simple =
            R"("weaponControllerSettings": {"$type": "SimpleWeaponControllerSettings"})";
        for (const char* id : Ids) {
            // W/Hold.json names the template T/Hold and a damage of 2. The shipped folder must
            // have no entry W of its own, or it would be linked above and these records written
            // into it.
            Write(root / "W" / (File(id) + ".json"), std::string(R"({"weaponTemplate": "T/)") + File(id) +
                                                         R"(", "damageConfig": {"damageValue": 2}, )" +
                                                         simple + "}");
        }
        // Comes last, when the folder is complete.
        engine::ApplicationPaths::SetResourcesPath(root.string());
    }

    // Without a space, find gives npos and npos + 1 wraps to 0, so the whole id is returned.
    static std::string File(const std::string& id) { return id.substr(id.find(' ') + 1); }

    static void Register() {
        using engine::GameObject;
        using namespace Game::Weapons;
        // The builders run when a template is loaded, not during Register, so they capture nothing
        // from it.
        engine::Templates::Register("T/Hold", [](GameObject& root) {
            root.AddComponent<RigWeapon>();
            GameObject* holder = GameObject::Create("Hold", &root.GetTransform());
            auto* hold = holder->AddComponent<TobbleManipulation::WeaponTobbleHold>();
            auto pin = [&](const char* name, float x, float y) {
                GameObject* at = GameObject::Create(name, &holder->GetTransform());
                at->GetTransform().SetLocalPosition(engine::Vector3(x, y, 0.0f));
                return engine::Ref<engine::Transform>(&at->GetTransform());
            };
            // Spread out: arms up and out, legs apart, as if pinned to a board.
            hold->bodyJoint = pin("Body", 0.0f, 0.0f);
            hold->headJoint = pin("Head", 0.0f, 3.0f);
            // The bout test wants the shoulders more than 2 units apart; the two arm pins are 4.4
            // apart.
            hold->leftArmJoint = pin("LeftArm", -2.2f, 2.4f);
            hold->rightArmJoint = pin("RightArm", 2.2f, 2.4f);
            hold->leftLegJoint = pin("LeftLeg", -1.6f, -3.4f);
            hold->rightLegJoint = pin("RightLeg", 1.6f, -3.4f);
        });
        engine::Templates::Register("T/Drag", [](GameObject& root) {
            root.AddComponent<RigWeapon>();
            GameObject* object = GameObject::Create("Dragger", &root.GetTransform());
            auto* body = object->AddComponent<engine::Rigidbody2D>();
            // Kinematic, so gravity and contacts do not move it and its position is left to the
            // dragger.
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            auto* trigger = object->AddComponent<engine::BoxCollider2D>();
            trigger->SetSize({2.0f, 2.0f});
            trigger->SetIsTrigger(true);
            auto* dragger = object->AddComponent<TobbleManipulation::WeaponTobbleDragger>();
            dragger->Body(body);
            dragger->speed = 40.0f;
            dragger->frequency = 3.0f;
            // The sender passes trigger contacts on to the dragger, which is how it meets a body
            // to catch.
            object->AddComponent<Common::Physics2D::Trigger2DEnterSender>()->triggers.emplace_back(dragger);
        });
        engine::Templates::Register("T/Cling", [](GameObject& root) {
            root.AddComponent<RigWeapon>();
            GameObject* dart = GameObject::Create("Dart", &root.GetTransform());
            dart->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
            // Without gravity a thrown dart keeps its height: at 40 units a second it covers 5
            // units in 0.125 s.
            dart->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            auto* cling = dart->AddComponent<Typical::WeaponClingingItem>();
            cling->captureTobble = true;
            // The dart's collider is solid, so its contact arrives as a collision and needs this
            // sender, not the trigger one that the dragger uses.
            dart->AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions.emplace_back(cling);
        });
        engine::Templates::Register("T/Ray", [](GameObject& root) {
            root.AddComponent<RigWeapon>();
            auto* ray = GameObject::Create("Ray", &root.GetTransform())
                            ->AddComponent<Typical::WeaponPeriodicDamageItem>();
            // 2.0 / 0.5 gives the four hits that the bout test counts, so changing either value
            // changes that number.
            ray->period = 0.5f;
            ray->duration = 2.0f;
        });
        engine::Templates::Register("T/Slice", [](GameObject& root) {
            root.AddComponent<RigWeapon>();
            // Needs no collider or sender, as the test calls Slice on it directly; the killer
            // below is started by a call too.
            GameObject::Create("Slicer", &root.GetTransform())
                ->AddComponent<TobbleManipulation::WeaponTobblePartSlicer>();
        });
        engine::Templates::Register("T/Kill", [](GameObject& root) {
            root.AddComponent<RigWeapon>();
            GameObject::Create("Killer", &root.GetTransform())
                ->AddComponent<TobbleManipulation::WeaponTobbleKiller>();
        });
    }

private:
    static void LinkAllBut(const std::filesystem::path& from, const std::filesystem::path& to,
                           const std::string& except) {
        std::filesystem::create_directories(to);
        // Only the top level is walked: a folder gets one link that stands for all it holds. A
        // relative link target would be resolved from the link's own folder, so the source path
        // should be absolute. create_symlink throws if the name is taken, so the target folder
        // must not hold these entries yet.
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            if (entry.path().filename() != except) {
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
            }
        }
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the text can
        // be read back right after. An existing file is replaced.
        std::ofstream(file) << text;
    }
};

}  // namespace ManipulationBoutTests
