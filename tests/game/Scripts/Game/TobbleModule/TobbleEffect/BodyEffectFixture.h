#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/ITobbleFireSpread.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffect.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace TobbleTests {

// Turns a pointer into a reference and throws on null, so a missing object fails the one test that
// needs it.
template <class T>
T& Must(T* value) {
    if (value == nullptr) {
        throw std::logic_error("missing");
    }
    return *value;
}

// The fire object of the weapons as the held shock lights it: it counts what it was asked.
class StandInFire : public engine::ComponentT<StandInFire>,
                    public Game::TobbleModule::TobbleEffect::ITobbleFireSpread {
public:
    // Shared by all instances, because the fires are built from a template and the tests hold no
    // pointer to them. SetUp has to zero it, or counts would carry over from the previous test.
    static inline int spread = 0;
    engine::Transform* target = nullptr;

    void SetSpreadTargetTransform(engine::Transform* value) override { target = value; }
    void Initialize(
        Game::Weapons::WeaponItem*,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&)
        override {}
    void Spread() override { ++spread; }
};

// Runs the Updater's per-frame pass as the game loop does.
class UpdaterDriver : public engine::ComponentT<UpdaterDriver> {
public:
    // The instance is fetched on each frame and not kept, so the driver follows the Updater that
    // is current after a reset.
    void Update() override {
        Common::UpdaterSystem::Updater::Instance().CustomUpdate(engine::Time::DeltaTime());
    }
};

// The headless character of the shipped template, its effects configuration and a clock of whole
// frames of 1/60 s.
class BodyEffectFixture : public TobbleCurrentCharacterFixture {
protected:
    using Effect = Game::TobbleModule::TobbleEffect::TobbleBodyEffect;
    using Type = Game::TobbleModule::TobbleEffect::TobbleBodyEffectType;

    static constexpr const char* FirePath = "Templates/Weapons/Effects/FireSpread";

    void SetUp() override {
        TobbleCurrentCharacterFixture::SetUp();
        // The reset comes before the driver is created, so the first frame already runs on the
        // fresh instance.
        Common::UpdaterSystem::Updater::ResetInstance();
        Create("UpdaterDriver")->AddComponent<UpdaterDriver>();
        StandInFire::spread = 0;
    }
    void TearDown() override {
        TobbleCurrentCharacterFixture::TearDown();
        Common::UpdaterSystem::Updater::ResetInstance();
        if (engine::Templates::IsRegistered(FirePath)) {
            // An empty builder takes the place of the fire template, so later tests that register
            // none get no StandInFire from this path. The path itself still counts as registered.
            engine::Templates::Register(FirePath, [](engine::GameObject&) {});
        }
    }

    // The spawn as the character service makes it: the character is the current one before its
    // template's components wake.
    Tobble& SpawnBound(engine::Vector2 position = {0.0f, 0.05f}) {
        engine::ContentTypes::RegisterAsset<Container>();
        container = engine::Resources::Load<Container>("Configs/Character/CharacterConfigsContainer");
        engine::GameObject* original = container->CharacterConfig().Get()->CharacterTemplate().Get().get();
        root = engine::Object::Instantiate(original, engine::Vector3(position.x, position.y, 0.0f),
                                           engine::Quaternion::Identity());
        auto* data = root->GetComponent<Game::TobbleModule::Components::TobbleDataComponent>();
        auto* puppet = root->GetComponent<Game::TobbleModule::Components::TobblePuppetDataComponent>();
        tobble = std::make_unique<Tobble>(data, puppet, *container);
        tobble->Initialize();
        // The service has to name this character before SetActive on the next line. Components
        // that ask for the current one while waking would otherwise get null or an earlier
        // character.
        characters->current = tobble.get();
        root->SetActive(true);
        return *tobble;
    }

    template <class T>
    T& On(const char* path) const {
        // The path is relative to the character's root. A missing object and a missing component
        // raise the same error, which names the path.
        engine::Transform* found = root->GetTransform().Find(path);
        if (found == nullptr || found->GetGameObject().GetComponent<T>() == nullptr) {
            throw std::logic_error(std::string("no component at ") + path);
        }
        return *found->GetGameObject().GetComponent<T>();
    }

    static void RegisterFire() {
        engine::Templates::Register(FirePath,
                                    [](engine::GameObject& root) { root.AddComponent<StandInFire>(); });
    }

    // A refused request is recorded as a failure but does not stop the test, so callers check the
    // returned pointer before using it. With play false the effect is handed over without being
    // shown.
    Effect* Get(Type type, bool play, bool force) {
        Effect* effect = nullptr;
        EXPECT_TRUE(tobble->TryGetBodyEffect(type, effect, play, force));
        return effect;
    }

    // Runs frames until the game time since `from` reaches the seconds.
    static void RunTo(double from, double seconds) {
        // The slack of 1e-6 absorbs rounding in the summed frame times: 18 frames of 1/60 s may
        // add up to slightly under 0.3, and without it a 19th would run. Other targets end on the
        // first frame past them, so 0.11 takes 7 frames.
        while (engine::Time::GameTimeAsDouble() - from < seconds - 1e-6) {
            RunFrame(1.0 / 60.0);
        }
    }
    static double Now() { return engine::Time::GameTimeAsDouble(); }

    // Counts marks that still exist and are switched on themselves, whatever the state of their
    // parents. The null check matters because the list holds handles whose object may already be
    // destroyed.
    static int ActiveMarks(const Effect& effect) {
        int count = 0;
        for (const auto& mark : effect.BodyMarks()) {
            if (mark.Get() != nullptr && mark->GetGameObject().ActiveSelf()) {
                ++count;
            }
        }
        return count;
    }
};

}  // namespace TobbleTests
