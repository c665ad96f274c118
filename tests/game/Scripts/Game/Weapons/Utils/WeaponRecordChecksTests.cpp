/*
 * Runs WeaponRecordChecks::CheckWeapon on small JSON records and expects it either to pass or to
 * throw a ContentException with an exact file and key. The fixture registers templates in memory,
 * and a record picks one by its path, so each case pairs a few lines of JSON with one component
 * setup. A sound missing from the record is reported against the record's own name, W/A.json. A
 * bad component setting is reported against the template's path, with a key made of the child's
 * name, the component type and the field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/LimitedItemsLauncher.h"
#include "game/Scripts/Game/Weapons/Misc/VerlletRope2D.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponCountdownTimer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponSplineTrajectoryFlyer.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPeriodicDamageItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponRecordChecks.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/ChildActivator.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByCollision.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorBySpeed.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/ExpectThrow.h"

namespace WeaponTests {
namespace {

using Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
using Game::Weapons::Utils::WeaponRecordChecks;
using namespace Game::Weapons::WeaponActivators;

// Templates with the activators and converters the check looks for, each on a child "Part".
class RecordChecksTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        // The loader is added only when GameObject has none, so running SetUp for the next test
        // does not register a second one.
        if (!engine::Resources::HasLoader<engine::GameObject>()) {
            engine::Resources::RegisterLoader<engine::GameObject>(
                [](const std::string& path) -> std::shared_ptr<engine::GameObject> {
                    engine::GameObject* made = engine::Templates::Load(path);
                    // The empty deleter keeps the shared_ptr from deleting an object that belongs
                    // to the templates. A failed load becomes an empty pointer, so callers can
                    // test it for null.
                    return made != nullptr
                               ? std::shared_ptr<engine::GameObject>(made, [](engine::GameObject*) {})
                               : nullptr;
                },
                false);
        }
        // The baseline: a Part without components asks nothing of the record, so a record without
        // sounds passes.
        Template("T/Plain", [](engine::GameObject&) {});
        Template("T/Swish",
                 [](engine::GameObject& part) { part.AddComponent<WeaponSoundActivatorBySpeed>(); });
        Template("T/Knock",
                 [](engine::GameObject& part) { part.AddComponent<WeaponSoundActivatorByCollision>(); });
        // A custom key replaces the standard one. With Clang set, a record that lists only
        // CollisionSound is refused for lacking Clang.
        Template("T/Clang", [](engine::GameObject& part) {
            part.AddComponent<WeaponSoundActivatorByCollision>()->customCollisionSoundKey = "Clang";
        });
        Template("T/Converter", [](engine::GameObject& part) {
            part.AddComponent<Game::Weapons::Touch::WeaponTouchLengthConverter>();
        });
        // Equal ends leave a range of zero length, 2 to 2. The refusal names maxLength, while the
        // default lengths of T/Converter pass.
        Template("T/FlatConverter", [](engine::GameObject& part) {
            auto* converter = part.AddComponent<Game::Weapons::Touch::WeaponTouchLengthConverter>();
            converter->minLength = 2.0f;
            converter->maxLength = 2.0f;
        });
        Template("T/Dots", [](engine::GameObject& part) {
            part.AddComponent<Game::Weapons::Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor>();
        });
        Template("T/Flyer", [](engine::GameObject& part) {
            part.AddComponent<Game::Weapons::Misc::WeaponSplineTrajectoryFlyer>()->linearSpeed = 5.0f;
        });
        // The speed is left at its default, which the check refuses; T/Flyer differs only in
        // setting 5.
        Template("T/StillFlyer", [](engine::GameObject& part) {
            part.AddComponent<Game::Weapons::Misc::WeaponSplineTrajectoryFlyer>();
        });
        Template("T/NoDots", [](engine::GameObject& part) {
            part.AddComponent<Game::Weapons::Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor>()
                ->dotsCount = 0;
        });
        using Game::Weapons::Typical::WeaponAreaPeriodicDamageItem;
        using Game::Weapons::Typical::WeaponPeriodicDamageItem;
        // A duration without a usable period is refused. T/FrameRay has the same duration and the
        // same default period, but passes because useDeltaTime is on.
        Template("T/StuckRay", [](engine::GameObject& part) {
            part.AddComponent<WeaponPeriodicDamageItem>()->duration = 2.0f;
        });
        Template("T/FrameRay", [](engine::GameObject& part) {
            auto* ray = part.AddComponent<WeaponPeriodicDamageItem>();
            ray->duration = 2.0f;
            ray->useDeltaTime = true;
        });
        // The area variant is checked through its own pair of fields, damageDuration and
        // damagePeriod, so the expected key differs from the one for T/StuckRay.
        Template("T/StuckArea", [](engine::GameObject& part) {
            part.AddComponent<WeaponAreaPeriodicDamageItem>()->damageDuration = 1.0f;
        });
    }
    void TearDown() override {
        // Scene objects go first, then the templates and resources they were made from, and the
        // base fixture last, in the reverse of SetUp.
        ResetScene();
        engine::Templates::UnloadAll();
        engine::Resources::UnloadAll();
        SceneFixture::TearDown();
    }
    static void Template(const std::string& path, std::function<void(engine::GameObject&)> fill) {
        // The builder is stored under the path and may run after this function has returned, so
        // fill is captured by value. The components sit on a child and not on the root, which is
        // why the expected keys begin with "Part." and why the check has to search below the root.
        engine::Templates::Register(path, [fill](engine::GameObject& made) {
            engine::GameObject* part = engine::GameObject::Create("Part", &made.GetTransform());
            fill(*part);
        });
    }
    // Turns JSON text into a config through the real reader, so the fields take the same route as
    // shipped content. The name W/A.json is the one the tests also pass to CheckWeapon. An empty
    // object gives a config with its defaults.
    static WeaponConfig Record(const std::string& text) {
        WeaponConfig config;
        const auto json = engine::ContentReader::Parse(text, "W/A.json");
        engine::ContentReader reader("W/A.json", json);
        reader.Read(config);
        return config;
    }
};

// Builds a JSON member without outer braces, for the caller to place inside a record. For Clang
// the list holds {"key": "Clang", "value": []}. The clip lists stay empty, and such records still
// pass, so the presence of the key is what counts. Keys are not escaped and must not contain
// quotes.
std::string Sounds(const std::vector<std::string>& keys) {
    std::string list;
    for (const auto& key : keys) {
        // The list is empty only before the first entry, so commas end up between entries and not
        // at the ends.
        list += (list.empty() ? "" : ", ") + std::string(R"({"key": ")") + key + R"(", "value": []})";
    }
    return R"("weaponEffectsConfig": {"AudioClips": {"list": [)" + list + "]}}";
}

TEST_F(RecordChecksTest, SoundListsAndConverterLengthsAreCheckedAgainstTheTemplate) {
    struct Case {
        std::string record;
        std::string file;  // "" when the record passes
        // The whole dotted path is compared, so renaming a field or a component type changes the
        // expected text.
        std::string key;
    };
    // The sound templates are tried with the right key and with a wrong one. A wrong key counts as
    // a missing one: T/Swish with only CollisionSound is still refused for WooshSound. The first
    // record names no template at all and passes, so a template is optional here.
    const std::vector<Case> cases = {
        {R"({})", "", ""},
        {R"({"weaponTemplate": "T/Plain"})", "", ""},
        {R"({"weaponTemplate": "T/Swish", )" + Sounds({"WooshSound"}) + "}", "", ""},
        {R"({"weaponTemplate": "T/Swish"})", "W/A.json", "weaponEffectsConfig.AudioClips.WooshSound"},
        {R"({"weaponTemplate": "T/Swish", )" + Sounds({"CollisionSound"}) + "}", "W/A.json",
         "weaponEffectsConfig.AudioClips.WooshSound"},
        {R"({"weaponTemplate": "T/Knock", )" + Sounds({"CollisionSound"}) + "}", "", ""},
        {R"({"weaponTemplate": "T/Knock", )" + Sounds({"WooshSound"}) + "}", "W/A.json",
         "weaponEffectsConfig.AudioClips.CollisionSound"},
        {R"({"weaponTemplate": "T/Clang", )" + Sounds({"Clang"}) + "}", "", ""},
        {R"({"weaponTemplate": "T/Clang", )" + Sounds({"CollisionSound"}) + "}", "W/A.json",
         "weaponEffectsConfig.AudioClips.Clang"},
        {R"({"weaponTemplate": "T/Converter"})", "", ""},
        {R"({"weaponTemplate": "T/FlatConverter"})", "T/FlatConverter",
         "Part.WeaponTouchLengthConverter.maxLength"},
        {R"({"weaponTemplate": "T/Dots"})", "", ""},
        {R"({"weaponTemplate": "T/NoDots"})", "T/NoDots",
         "Part.WeaponTouchTurretTrajectoryPredictor.dotsCount"},
        {R"({"weaponTemplate": "T/Flyer"})", "", ""},
        {R"({"weaponTemplate": "T/StillFlyer"})", "T/StillFlyer",
         "Part.WeaponSplineTrajectoryFlyer.linearSpeed"},
        {R"({"weaponTemplate": "T/StuckRay"})", "T/StuckRay", "Part.WeaponPeriodicDamageItem.period"},
        {R"({"weaponTemplate": "T/FrameRay"})", "", ""},
        {R"({"weaponTemplate": "T/StuckArea"})", "T/StuckArea",
         "Part.WeaponAreaPeriodicDamageItem.damagePeriod"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const WeaponConfig config = Record(c.record);
        if (c.file.empty()) {
            EXPECT_NO_THROW(WeaponRecordChecks::CheckWeapon("W/A.json", config));
            continue;
        }
        // The exception is read only if one was caught, so a case that fails to throw does not end
        // in a null access and the remaining cases still run.
        if (const auto error = TobbleTestSupport::Caught<engine::ContentException>(
                [&] { WeaponRecordChecks::CheckWeapon("W/A.json", config); },
                ::testing::Message() << "expected a ContentException")) {
            EXPECT_EQ(error->File(), c.file);
            EXPECT_EQ(error->Key(), c.key);
        }
    }
}

// Settings that would divide by zero or take from nothing at run time are refused with the template.
TEST_F(RecordChecksTest, CountsCapsQueuesAndRopesNeedSomethingToCount) {
    using Game::Weapons::Controls::Spawn::LimitedItemsLauncher;
    using Game::Weapons::Misc::VerlletRope2D;
    using Game::Weapons::Misc::WeaponCountdownTimer;
    using Game::Weapons::WeaponActivators::EventsQueueSender;
    // All four components share one part, so this also shows that they pass together. A cap of 1
    // and a queue of one event are the smallest counts that have something in them; the timer and
    // the rope pass with their defaults.
    Template("T/Pieces", [](engine::GameObject& part) {
        part.AddComponent<WeaponCountdownTimer>();
        part.AddComponent<LimitedItemsLauncher>()->maxSpawnedItemsCount = 1;
        part.AddComponent<EventsQueueSender>()->EventsQueue.resize(1);
        part.AddComponent<VerlletRope2D>();
    });
    Template("T/NoStep",
             [](engine::GameObject& part) { part.AddComponent<WeaponCountdownTimer>()->stepTime = 0.0f; });
    // Nothing is set, because the default cap is itself refused. A template with this launcher has
    // to choose its own maxSpawnedItemsCount.
    Template("T/NoCap", [](engine::GameObject& part) { part.AddComponent<LimitedItemsLauncher>(); });
    Template("T/NoEvents", [](engine::GameObject& part) { part.AddComponent<EventsQueueSender>(); });
    // A rope of length 0 is reported under the key ropeDir, not under the name of the field set
    // here.
    Template("T/NoRope",
             [](engine::GameObject& part) { part.AddComponent<VerlletRope2D>()->ropeLength = 0.0f; });
    struct Case {
        const char* path;
        const char* key;  // "" when the template passes
    };
    // Each element is written as Case{...} so that the type of the braced list can be deduced. The
    // path serves twice: it goes into the record and is the file expected in the error.
    for (const Case& c : {Case{"T/Pieces", ""}, Case{"T/NoStep", "Part.WeaponCountdownTimer.stepTime"},
                          Case{"T/NoCap", "Part.LimitedItemsLauncher.maxSpawnedItemsCount"},
                          Case{"T/NoEvents", "Part.EventsQueueSender.EventsQueue"},
                          Case{"T/NoRope", "Part.VerlletRope2D.ropeDir"}}) {
        SCOPED_TRACE(c.path);
        const WeaponConfig config = Record(std::string(R"({"weaponTemplate": ")") + c.path + R"("})");
        // The key is a const char*, so comparing it directly with "" would compare addresses; the
        // std::string makes it a comparison of text.
        if (std::string(c.key).empty()) {
            EXPECT_NO_THROW(WeaponRecordChecks::CheckWeapon("W/A.json", config));
            continue;
        }
        if (const auto error = TobbleTestSupport::Caught<engine::ContentException>(
                [&] { WeaponRecordChecks::CheckWeapon("W/A.json", config); },
                ::testing::Message() << "expected a ContentException")) {
            EXPECT_EQ(error->File(), c.path);
            EXPECT_EQ(error->Key(), c.key);
        }
    }
}

}  // namespace
}  // namespace WeaponTests
