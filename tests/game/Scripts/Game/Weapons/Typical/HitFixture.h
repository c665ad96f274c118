#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/Camera/ICameraShake.h"
#include "game/Scripts/Common/Events/CollisionEvents.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/ITobbleDamageReceiver.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageFixture.h"

namespace HitTests {

using TobbleTests::Journal;

// Where the stand-ins of this folder write (set by the fixture).
inline Journal* journal = nullptr;
inline void Write(const std::string& line) {
    if (journal != nullptr) {
        journal->push_back(line);
    }
}

// A receiver that writes every call it gets.
class LoggingReceiver final : public engine::ComponentT<LoggingReceiver>,
                              public Game::DamageReceiver::IDamageReceiver,
                              public Game::DamageReceiver::ITobbleDamageReceiver {
public:
    using Source = Game::DamageReceiver::IDamageSource;
    using Config = std::shared_ptr<Game::DamageReceiver::IDamageReceiver::WeaponConfig>;
    using PartDamage = Game::DamageReceiver::IWeaponTobblePartDamage;

    // Agrees every time, so a hit missing from the journal was held back by the weapon and not by
    // this receiver.
    bool CanTakeDamageOnce() const override { return true; }
    void ApplyDamage(Source& s, const Config&, float c) override {
        Write(engine::Format("damage {0} {1}", s.Id(), c));
    }
    void ApplyFireDamage(Source& s, const Config&) override { Write("fire " + s.Id()); }
    void ApplyPhysObjectDamage(Source& s, const Config&, float speed) override {
        Write(engine::Format("phys {0} {1}", s.Id(), speed));
    }
    void ApplyWallDamage(Source& s, const Config&, float speed) override {
        Write(engine::Format("wall {0} {1}", s.Id(), speed));
    }
    // The float is left out of the line, so a test cannot see its value in the journal.
    void ApplyExplosiveDamage(Source& s, const Config&, float) override { Write("explosive " + s.Id()); }
    void ApplyDamageMark(Source& s, const Config&, PartDamage*) override { Write("mark " + s.Id()); }
    void ApplyWallDamageMark(Source& s, const Config&, PartDamage*) override { Write("wall mark " + s.Id()); }
    void ApplyPhysDamageMark(Source& s, const Config&, PartDamage*) override { Write("phys mark " + s.Id()); }
    void ApplyPhysPositionedDamageMark(Source& s, const Config&, engine::GameObject*) override {
        // The position is asked for during the call, so the line keeps where the source reported
        // the hit at that moment, even if it moves later.
        const engine::Vector2 at = s.GetDamagePos();
        Write(engine::Format("positioned mark {0} {1} {2}", s.Id(), at.x, at.y));
    }
    void ApplyExplosiveDamageMark(Source& s, const Config&, PartDamage*) override {
        Write("explosive mark " + s.Id());
    }
    void ApplyBlood(Source& s, const Config&, Game::DamageReceiver::IWeaponBloodSettingsHandler* h) override {
        // Only the presence of a handler is recorded, not its settings.
        Write(engine::Format("blood {0} {1}", s.Id(), h != nullptr ? "handler" : "none"));
    }
};

// A camera shake that writes what it is asked.
class LoggingShake final : public Common::Camera::ICameraShake {
public:
    void SetAxisMultiplier(float x, float y) override { Write(engine::Format("axis {0} {1}", x, y)); }
    void ShakeOnce(float time, float amplitude, float frequency) override {
        Write(engine::Format("once {0} {1} {2}", time, amplitude, frequency));
    }
    void EnableShake(float amplitude, float frequency) override {
        Write(engine::Format("endless {0} {1}", amplitude, frequency));
    }
    void PauseShake(bool pause) override { Write(pause ? "pause" : "resume"); }
    void Drop() override { Write("drop shake"); }
};

// An arena service whose camera shakes are logging ones.
class ShakingArenas final : public Game::GameServices::ArenasServices::IArenasService {
public:
    int CurrentArenaId() const override { return 0; }
    // Every call makes a fresh shake. The lines of a shake carry no identity, so those of two
    // shakes in one test can be told apart only by their order.
    std::shared_ptr<Common::Camera::ICameraShake> CreateCameraShake() override {
        Write("new shake");
        return std::make_shared<LoggingShake>();
    }
};

// A launcher that writes its calls under its name.
class LoggingLauncher final : public Game::Weapons::Typical::Launchers::LauncherBase {
public:
    explicit LoggingLauncher(std::string launcherName) : name(std::move(launcherName)) {}
    // The copy first refers to the same target as the original. It is redirected only when
    // something visits the reference through ListRefs.
    LoggingLauncher(const LoggingLauncher& other)
        : LauncherBase(other), name(other.name), target(other.target) {}

    // Both arguments are ignored, so this launcher can be initialised without a weapon item or a
    // config.
    void Init(Game::Weapons::WeaponItem*, const std::shared_ptr<WeaponConfig>&) override {
        Write("init " + name);
    }
    void Launch(bool isRevert) override { Write("launch " + name + (isRevert ? " mirrored" : "")); }
    void OnStop() override { Write("stop " + name); }
    // The flag is read before the base Drop runs, so a launcher that has already been dropped adds
    // no second line.
    void Drop() override {
        if (!dropped()) {
            Write("drop " + name);
        }
        LauncherBase::Drop();
    }
    // Goes through the copy constructor above, so a new member has to be added there too or clones
    // will lose it.
    std::unique_ptr<LauncherBase> Clone() const override { return std::make_unique<LoggingLauncher>(*this); }
    // Shows target to the visitor so that it can be redirected. When an object is instantiated,
    // the copied launcher then points at the copy's transform instead of the original's.
    void ListRefs(engine::RefVisitor& refs) override { refs(target); }

    std::string name;
    engine::Ref<engine::Transform> target;
};

// The character fixture (loops driven, stand-in services journaling damage and coins) with the
// contact events of damage items written to the same journal.
class HitFixture : public TobbleTests::DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        // The pools and the Updater are process-wide: each test starts with empty ones.
        HitTests::journal = &this->journal;
        using Common::Events::CollisionEvents;
        // The label is captured as a pointer, which stays valid because the callers pass string
        // literals. An event sent without an argument is marked, so "applied" and "applied (none)"
        // are different lines.
        auto logTo = [](const char* what) {
            return Basement::GEvent::Handler([what](const std::any& argument) {
                Write(std::string(what) + (argument.has_value() ? "" : " (none)"));
            });
        };
        Basement::GEvent::Attach(CollisionEvents::damageItemApplied, logTo("applied"));
        Basement::GEvent::Attach(CollisionEvents::damageItemTriggerApplied, logTo("trigger applied"));
        Basement::GEvent::Attach(CollisionEvents::damageItemTriggerDetected, logTo("trigger detected"));
        Basement::GEvent::Attach(CollisionEvents::damageItemDeactivated, logTo("deactivated"));
        // The launcher tests load WeaponConfig assets by path, so the type is registered before
        // the test body runs.
        engine::ContentTypes::RegisterAsset<WeaponConfig>();
    }
    void TearDown() override {
        HitTests::journal = nullptr;
        Basement::GameState::Forget();
        DamageFixture::TearDown();
    }

    // The pointer's object; a logic_error for none.
    template <class T>
    static T& Must(T* pointer) {
        // An exception fails just the current test, while using a null pointer could end the whole
        // test process.
        if (pointer == nullptr) {
            throw std::logic_error("missing object");
        }
        return *pointer;
    }

    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

    // A body on the layer with a box collider (dynamic, no gravity, unless static).
    engine::GameObject* Body(const char* name, const char* layer, engine::Vector2 at, bool isStatic = false) {
        engine::GameObject* object = Create(name);
        object->SetLayer(Layer(layer));
        object->GetTransform().SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        // Half a unit on each side. A test that needs another size sets it again on the returned
        // object.
        object->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        // A static body gets no Rigidbody2D at all, so looking for one on it finds nothing. On a
        // dynamic one gravity is zero, so it keeps the velocity a test gives it until something
        // else acts.
        if (!isStatic) {
            auto* body = object->AddComponent<engine::Rigidbody2D>();
            body->SetGravityScale(0.0f);
        }
        return object;
    }

    // Runs frames for that many seconds.
    void Run(double seconds, double delta = 0.02) {
        // The small slack absorbs rounding in the summed time, so 0.1 s takes 5 frames of 0.02 and
        // not 6. Durations between steps are rounded up, as 0.05 s takes 3 frames, and zero runs
        // none.
        for (double t = 0.0; t < seconds - 1e-9; t += delta) {
            RunFrame(delta);
        }
    }
};

}  // namespace HitTests
