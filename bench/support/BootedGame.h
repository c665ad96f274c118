/*
 * Takes the game from its introduction to a standing character in two stages. FirstStart plays the
 * introduction in a child process, which leaves its result in the data folders; BootGame then
 * starts the game inside the benchmark's own process and pumps frames until the character and its
 * finger are there. The child inherits the environment, so the data folders have to be chosen
 * before the first stage and kept for the second. On the running game, ArenaInside measures the
 * space between the walls, and RawCopy rebuilds the live Box2D world as a separate one that can be
 * stepped without the engine around it.
 */
#pragma once

// What the benchmarks of the booted game share: the first start by the shipped executable, the boot
// in-process as app/tobble does headless, the arena's inside, and a raw Box2D copy of the engine's
// world. A benchmark that includes it defines TOBBLE_EXECUTABLE (the shipped game's path).
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/tobble/DesktopPhone.h"
#include "app/tobble/GameInstall.h"
#include "bench/support/FirstStart.h"
#include "content/Builders/Startup/StartupContent.h"
#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/system/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidManifestSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/ScreenOrientationSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace bench {

using Game::GameServices::GameServicesHub;

// Game time of one frame in seconds; RunUntil also divides by it to turn a time limit into a
// number of frames.
constexpr double BootFrame = 1.0 / 60.0;

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values, not their mean: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and index 4 / 2 = 2 gives
// 3. No samples give 0.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// --- The booted game ------------------------------------------------------------------------------

// The first start on the data folders of XDG_DATA_HOME / XDG_CACHE_HOME, by the shipped executable,
// played through as a player does.
inline bool FirstStart(const std::filesystem::path& root) {
    // The script and the log both go into root, which has to exist already: fopen creates the file
    // but not its folder.
    const auto script = root / "first-start.txt";
    std::FILE* file = std::fopen(script.c_str(), "w");
    // The close is checked as well because the text is buffered, and a full disk may only show
    // when it is flushed there. The child must not start on a cut-off script.
    if (file == nullptr || std::fputs(bench::FirstStartScript, file) < 0 || std::fclose(file) != 0) {
        return false;
    }
    // The single quotes keep a path with spaces in one piece for the shell. "2>&1" stands after
    // the redirection to the log so that errors land in the same file.
    const std::string command = std::string("'") + TOBBLE_EXECUTABLE +
                                "' --headless --network none --frames " +
                                std::to_string(bench::FirstStartFrames) + " --input-script '" +
                                script.string() + "' > '" + (root / "first.log").string() + "' 2>&1";
    // Blocks until the child has ended; only exit status 0 counts as a played first start, and
    // first.log in root tells why another one failed.
    return std::system(command.c_str()) == 0;
}

// Runs frames until done() holds or the time is used up. The limit is game time, not wall time: 30
// seconds are 1800 frames however long they take. done() is asked before each frame, so a
// condition that already holds costs none. It is a plain function pointer, so a lambda passed here
// can't capture.
inline bool RunUntil(bool (*done)(), double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / BootFrame); ++i) {
        if (done()) {
            return true;
        }
        engine::FrameDriver::RunFrame(BootFrame);
    }
    // The loop asks before a frame, never after the last one, so that frame's outcome is asked for
    // here.
    return done();
}

// Null both while the service isn't there yet and while it has no character, so it can be polled
// from the first frame on.
inline Game::TobbleModule::Tobble* Character() {
    const auto characters = GameServicesHub::CharacterService();
    return characters ? characters->Tobble() : nullptr;
}

// Boots as app/tobble does headless and waits for the character standing with the finger.
inline bool BootGame(std::unique_ptr<tobble::DesktopPhone>& phone) {
    // Identity and reachability are set before the game is installed and its scene loaded, so
    // start-up code that asks for them finds these values. The network is off here as it is in the
    // first start.
    engine::Application::SetIdentity("1.0.0", "com.tobble.game", "Tobble", "Tobble");
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    tobble::InstallGame();
    // The phone goes to the caller, who keeps it beyond this call, also when the boot fails. It
    // has to exist before the next two steps, which take the notifications and the Android
    // utilities from it.
    phone = std::make_unique<tobble::DesktopPhone>(true);
    Modules::General::Notifications::AppNotificationManager::SetPlatform(phone->Notifications());
    Modules::General::AndroidManifestSettings::Apply([&phone](const std::string& key, int value) {
        phone->Android().Utilities().SetMetaDataInt(key, value);
    });
    Modules::General::ScreenOrientationSettings::Apply();
    Modules::General::ThreadDispatcher::Initialize();
    engine::SceneManager::LoadSceneNow(Content::StartupContent::GameScene);
    // A later launch opens its warning popup and the subscription offer over the scene; the
    // character comes once they are closed, as a player closes them.
    const bool ready = RunUntil(
        [] {
            // The test acts as well as asks: it runs before every frame and closes whatever popups
            // are open, so one that opens after another was closed goes too. The service and its
            // manager are checked each time because early frames may not have them yet.
            if (const auto ui = GameServicesHub::UiService()) {
                if (const auto popups = ui->PopupManager(); popups && popups->CountOfActivePopups() > 0) {
                    popups->HideAllActivePopups();
                }
            }
            auto* character = Character();
            const auto switcher = GameServicesHub::WeaponSwitcher();
            // The order matters: each check guards the pointer that the next one follows.
            return character != nullptr && character->DataComponent() != nullptr &&
                   character->DataComponent()->GetGameObject().ActiveSelf() && switcher &&
                   switcher->Finger() != nullptr;
        },
        30.0);
    if (!ready) {
        return false;
    }
    // 120 frames are two seconds of game time.
    engine::FrameDriver::RunFrames(120, BootFrame);  // the character settles
    return true;
}

// --- The items ------------------------------------------------------------------------------------

struct View {
    // Edges in world units. All zeros is what comes back when there is no main camera.
    float left = 0, right = 0, bottom = 0, top = 0;
};

inline View CameraView() {
    View view;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return view;
    }
    // Distance from the camera to the plane z = 0 where the game is played, for a camera looking
    // along +z: one at z = -10 gives 10.
    const float depth = -camera->GetTransform().Position().z;
    // Pixel (0, 0) is taken as the lower left corner, so this point gives left and bottom, and the
    // opposite corner gives right and top.
    const engine::Vector3 low = camera->ScreenToWorldPoint({0.0f, 0.0f, depth});
    const engine::Vector3 high = camera->ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()), depth});
    return {low.x, high.x, low.y, high.y};
}

// The arena's inside: between the lines of its "LeftWall", "RightWall", "Ground" and "Roof" markers
// (each carries its collider on the outer side), else the camera's view.
inline View ArenaInside() {
    // Each edge is replaced on its own: if only "Roof" is missing, the top stays the camera's
    // while the other three come from their markers.
    View view = CameraView();
    // The member pointer picks the one coordinate that counts for a side: x for the walls, y for
    // ground and roof.
    const auto line = [](const char* name, float engine::Vector3::*axis, float& value) {
        if (const engine::GameObject* marker = engine::GameObject::Find(name)) {
            value = marker->GetTransform().Position().*axis;
        }
    };
    line("LeftWall", &engine::Vector3::x, view.left);
    line("RightWall", &engine::Vector3::x, view.right);
    line("Ground", &engine::Vector3::y, view.bottom);
    line("Roof", &engine::Vector3::y, view.top);
    return view;
}

// --- The raw copy ---------------------------------------------------------------------------------

// Every body (with its fixtures and mass) and every joint of the engine's world, in a new b2World
// with the same gravity and flags. The engine filters pairs by the objects' layers in its contact
// filter; the copy carries the same layer matrix as filter bits.
class RawCopy {
public:
    // Takes a snapshot and leaves the source as it is; later changes there don't reach the copy.
    // Contacts and the impulses gathered by the solver aren't carried over, so the first step
    // starts without them. Neither are user data, listeners or the engine's contact filter, so the
    // copy runs without calls into game code, under Box2D's default filter.
    explicit RawCopy(b2World& source) : world(source.GetGravity()) {
        world.SetAllowSleeping(source.GetAllowSleeping());
        world.SetWarmStarting(source.GetWarmStarting());
        world.SetContinuousPhysics(source.GetContinuousPhysics());
        world.SetSubStepping(source.GetSubStepping());
        // The matrix comes from the engine's settings, not from the source world, so the source
        // has to be the engine's own. Bit n of masks[layer] says whether that layer collides with
        // layer n.
        const auto& masks = engine::PhysicsWorld2D::Get().GetSettings().layerMasks;
        // Leads from a source body to its copy. Joints need it to find their ends, so it has to be
        // complete before the first joint is copied.
        std::map<const b2Body*, b2Body*> copies;
        // The engine's list runs newest first; the copy is made oldest first so that its lists (and
        // so the solver's order) come out as the engine's.
        std::vector<b2Body*> bodies;
        for (b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) {
            bodies.push_back(body);
        }
        // Box2D puts a new body at the head of its list: for a source list C, B, A the copies are
        // made A, B, C and again read C, B, A.
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
            const b2Body* body = *it;
            b2BodyDef def;
            def.type = body->GetType();
            def.position = body->GetPosition();
            def.angle = body->GetAngle();
            def.linearVelocity = body->GetLinearVelocity();
            def.angularVelocity = body->GetAngularVelocity();
            def.linearDamping = body->GetLinearDamping();
            def.angularDamping = body->GetAngularDamping();
            def.allowSleep = body->IsSleepingAllowed();
            // Sleep is carried over because a sleeping body costs the solver next to nothing;
            // waking them all would measure a different load.
            def.awake = body->IsAwake();
            def.fixedRotation = body->IsFixedRotation();
            def.bullet = body->IsBullet();
            def.enabled = body->IsEnabled();
            def.gravityScale = body->GetGravityScale();
            b2Body* copy = world.CreateBody(&def);
            std::vector<const b2Fixture*> fixtures;
            for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
                 fixture = fixture->GetNext()) {
                fixtures.push_back(fixture);
            }
            // Fixtures are also listed newest first, so they are reversed in the same way.
            for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
                const b2Fixture* fixture = *f;
                b2FixtureDef fixtureDef;
                // CreateFixture clones the shape, so the two worlds share none.
                fixtureDef.shape = fixture->GetShape();
                fixtureDef.density = fixture->GetDensity();
                fixtureDef.friction = fixture->GetFriction();
                fixtureDef.restitution = fixture->GetRestitution();
                fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
                fixtureDef.isSensor = fixture->IsSensor();
                // Stays as it is for a fixture without a collider. Otherwise the category and mask
                // bits are replaced below and the group index is kept; in Box2D an equal, non-zero
                // group decides before the masks do.
                fixtureDef.filter = fixture->GetFilterData();
                if (const engine::Collider2D* collider = engine::physics2d::ColliderOf(fixture)) {
                    const int layer = collider->GetGameObject().Layer();
                    // Box2D has 16 category bits for the engine's 32 layers, so the layer is
                    // folded: layer 8 gives bit 8, layer 19 gives 19 % 16 = bit 3, the same as
                    // layer 3. The copy follows the matrix exactly as long as no two layers in use
                    // are 16 apart.
                    fixtureDef.filter.categoryBits = static_cast<std::uint16_t>(1u << (layer % 16));
                    std::uint16_t mask = 0;
                    // Folds the layer's row in the same way: a row with layers 0 and 17 set gives
                    // bits 0 and 1, a mask of 3. Box2D lets a pair collide only if each one's mask
                    // holds the other's category.
                    for (int other = 0; other < 32; ++other) {
                        if ((masks[static_cast<std::size_t>(layer)] >> other) & 1u) {
                            mask = static_cast<std::uint16_t>(mask | (1u << (other % 16)));
                        }
                    }
                    fixtureDef.filter.maskBits = mask;
                    ++layered;
                }
                copy->CreateFixture(&fixtureDef);
            }
            // Comes after the fixtures because CreateFixture recomputes the mass from the
            // densities and would overwrite a mass set earlier. Static and kinematic bodies have
            // none to set.
            if (body->GetType() == b2_dynamicBody) {
                b2MassData mass;
                body->GetMassData(&mass);
                copy->SetMassData(&mass);
            }
            copies[body] = copy;
        }
        std::vector<b2Joint*> joints;
        for (b2Joint* joint = source.GetJointList(); joint != nullptr; joint = joint->GetNext()) {
            joints.push_back(joint);
        }
        // Oldest first once more, for the order of the joint list.
        for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
            CopyJoint(**it, copies);
        }
    }

    // Moves the copy alone. For times comparable with the engine's, pass the step and iteration
    // counts the engine uses.
    void Step(float dt, int velocityIterations, int positionIterations) {
        world.Step(dt, velocityIterations, positionIterations);
    }
    int BodyCount() const { return world.GetBodyCount(); }
    // Together with skippedJoints this is the source's joint count at the time of the copy.
    int JointCount() const { return world.GetJointCount(); }
    // Above zero, the copy lacks constraints that the source has, and its step is not the same
    // work.
    int skippedJoints = 0;
    int layered = 0;  // fixtures whose filter came from their object's layer

private:
    // Rebuilds one joint from its current settings. at() throws for an unknown body, which can't
    // happen here since every body of the source was entered before.
    void CopyJoint(b2Joint& joint, const std::map<const b2Body*, b2Body*>& copies) {
        b2Body* a = copies.at(joint.GetBodyA());
        b2Body* b = copies.at(joint.GetBodyB());
        // Sets what all joint types share. A and B keep their roles because anchors, axes and
        // reference angles are relative to one or the other. The definition's constructor has set
        // its type, by which CreateJoint picks the joint to build even through the base reference.
        auto finish = [&](b2JointDef& def) {
            def.bodyA = a;
            def.bodyB = b;
            def.collideConnected = joint.GetCollideConnected();
            world.CreateJoint(&def);
        };
        switch (joint.GetType()) {
            case e_revoluteJoint: {
                auto& from = static_cast<b2RevoluteJoint&>(joint);
                b2RevoluteJointDef def;
                def.localAnchorA = from.GetLocalAnchorA();
                def.localAnchorB = from.GetLocalAnchorB();
                // The fields are copied rather than set by Initialize(), which would make the
                // present pose the zero angle. With a reference of 0.5 and bodies at 0 and 0.8 the
                // joint stands at 0.3, and the limits below count from there.
                def.referenceAngle = from.GetReferenceAngle();
                def.enableLimit = from.IsLimitEnabled();
                def.lowerAngle = from.GetLowerLimit();
                def.upperAngle = from.GetUpperLimit();
                def.enableMotor = from.IsMotorEnabled();
                def.motorSpeed = from.GetMotorSpeed();
                def.maxMotorTorque = from.GetMaxMotorTorque();
                finish(def);
                return;
            }
            case e_distanceJoint: {
                auto& from = static_cast<b2DistanceJoint&>(joint);
                b2DistanceJointDef def;
                def.localAnchorA = from.GetLocalAnchorA();
                def.localAnchorB = from.GetLocalAnchorB();
                // Length is the spring's rest length, the other two are hard stops; left at their
                // defaults they would loosen the joint.
                def.length = from.GetLength();
                def.minLength = from.GetMinLength();
                def.maxLength = from.GetMaxLength();
                def.stiffness = from.GetStiffness();
                def.damping = from.GetDamping();
                finish(def);
                return;
            }
            case e_weldJoint: {
                auto& from = static_cast<b2WeldJoint&>(joint);
                b2WeldJointDef def;
                def.localAnchorA = from.GetLocalAnchorA();
                def.localAnchorB = from.GetLocalAnchorB();
                def.referenceAngle = from.GetReferenceAngle();
                // Zero stiffness means a rigid weld, anything above it an angular spring.
                def.stiffness = from.GetStiffness();
                def.damping = from.GetDamping();
                finish(def);
                return;
            }
            case e_mouseJoint: {
                auto& from = static_cast<b2MouseJoint&>(joint);
                b2MouseJointDef def;
                // A point in the world, not on the body. Box2D works out the grabbed point on body
                // B from it at creation, so B must already stand in its copied pose.
                def.target = from.GetTarget();
                def.maxForce = from.GetMaxForce();
                def.stiffness = from.GetStiffness();
                def.damping = from.GetDamping();
                finish(def);
                return;
            }
            case e_prismaticJoint: {
                auto& from = static_cast<b2PrismaticJoint&>(joint);
                b2PrismaticJointDef def;
                def.localAnchorA = from.GetLocalAnchorA();
                def.localAnchorB = from.GetLocalAnchorB();
                // The sliding direction, fixed to body A. The limits are distances along it and
                // the motor is bounded by a force, not a torque.
                def.localAxisA = from.GetLocalAxisA();
                def.referenceAngle = from.GetReferenceAngle();
                def.enableLimit = from.IsLimitEnabled();
                def.lowerTranslation = from.GetLowerLimit();
                def.upperTranslation = from.GetUpperLimit();
                def.enableMotor = from.IsMotorEnabled();
                def.motorSpeed = from.GetMotorSpeed();
                def.maxMotorForce = from.GetMaxMotorForce();
                finish(def);
                return;
            }
            case e_wheelJoint: {
                auto& from = static_cast<b2WheelJoint&>(joint);
                b2WheelJointDef def;
                def.localAnchorA = from.GetLocalAnchorA();
                def.localAnchorB = from.GetLocalAnchorB();
                // The suspension's direction: limits, stiffness and damping act along it, while
                // the motor turns the wheel and is bounded by a torque. The wheel turns freely, so
                // there is no reference angle.
                def.localAxisA = from.GetLocalAxisA();
                def.enableLimit = from.IsLimitEnabled();
                def.lowerTranslation = from.GetLowerLimit();
                def.upperTranslation = from.GetUpperLimit();
                def.enableMotor = from.IsMotorEnabled();
                def.motorSpeed = from.GetMotorSpeed();
                def.maxMotorTorque = from.GetMaxMotorTorque();
                def.stiffness = from.GetStiffness();
                def.damping = from.GetDamping();
                finish(def);
                return;
            }
            case e_frictionJoint: {
                auto& from = static_cast<b2FrictionJoint&>(joint);
                b2FrictionJointDef def;
                def.localAnchorA = from.GetLocalAnchorA();
                def.localAnchorB = from.GetLocalAnchorB();
                def.maxForce = from.GetMaxForce();
                def.maxTorque = from.GetMaxTorque();
                finish(def);
                return;
            }
            case e_motorJoint: {
                auto& from = static_cast<b2MotorJoint&>(joint);
                b2MotorJointDef def;
                // The pose of B that the joint drives towards, seen from A; it has no anchors.
                def.linearOffset = from.GetLinearOffset();
                def.angularOffset = from.GetAngularOffset();
                def.maxForce = from.GetMaxForce();
                def.maxTorque = from.GetMaxTorque();
                def.correctionFactor = from.GetCorrectionFactor();
                finish(def);
                return;
            }
            default:
                ++skippedJoints;  // pulleys and gears: none in the game
                return;
        }
    }

    // Owns all copied bodies and joints and frees them when the RawCopy goes.
    b2World world;
};

}  // namespace bench
