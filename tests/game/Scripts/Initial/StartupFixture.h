/*
 * Supplies the shared ground of the start-up tests: services that log their start, a scene view
 * that logs its initialisation, and a fixture that boots the game over a configuration written by
 * the test. SetUp directs the engine to a temporary folder and registers the classes; the test
 * then writes a configuration and calls Boot, which swaps in the recording view and runs the
 * start-up frame. Services and view write lines tagged "[Test]" into the captured log. Steps
 * filters these lines together with the start-up's own, and InOrder checks their sequence.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Builders/Startup/StartupContent.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Scenes/SceneBaseView.h"
#include "game/Scripts/Initial/AppStart.h"
#include "game/Scripts/Initial/GameLoop.h"
#include "game/Scripts/Initial/GameServiceClasses.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace StartupTests {

using Modules::General::Abstraction::IInitializableService;
using Modules::General::Abstraction::InitializationStatus;

// A start-up service that logs when it is started and answers with its status.
template <int Order, InitializationStatus Status = InitializationStatus::Success>
class Recorder : public IInitializableService {
public:
    // The queue takes a service's place from this attribute, so the template argument decides when
    // a recorder runs, wherever the configuration lists it.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(Order);
    }
    void InitializeService(
        Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> done,
        engine::Delegate<void(IInitializableService&, InitializationStatus)> failed) override {
        // The tag is what Steps filters by, and the number tells the recorders apart: EarlyService
        // writes "[Test] init -5".
        engine::Log::Info("[Test] init " + std::to_string(Order));
        // Exactly one of the two delegates is called, before the method returns. Warning goes
        // through the failure delegate just as Failed does, so the queue has to tell them apart by
        // the status.
        if (Status == InitializationStatus::Success) {
            done();
        } else {
            failed(*this, Status);
        }
    }
};

using EarlyService = Recorder<-5>;
using ConfigService = Recorder<10>;
using LateService = Recorder<102>;
using FailingService = Recorder<50, InitializationStatus::Failed>;
using WarningService = Recorder<50, InitializationStatus::Warning>;

// The view of the test scene: says when it is asked to initialise and whether the loading screen
// was gone by then.
class RecordingView final : public engine::ComponentT<RecordingView, Game::Scenes::SceneBaseView> {
public:
    // Handlers are dropped, so this view does not report that it is ready; code that waits for
    // that signal would not be called.
    void AddOnSceneViewReady(ReadyHandler) override {}
    void RemoveOnSceneViewReady(const ReadyHandler&) override {}
    void InitializeScene() override {
        // The loading screen is looked at during the call, so the line records the state at that
        // moment and not the one at the end of the frame.
        engine::Log::Info(std::string("[Test] InitializeScene, loading screen ") +
                          (Initial::AppStart::loadingScreen() ? "up" : "gone"));
    }
};

}  // namespace StartupTests

// The names given here return in messages, as in "Tests.FailingService reported Failed", so a
// change to them has to be carried into the tests that search for such texts.
ENGINE_REGISTER_TYPE(StartupTests::EarlyService, "Tests", "EarlyService",
                     Modules::General::Abstraction::IInitializableService);
ENGINE_REGISTER_TYPE(StartupTests::ConfigService, "Tests", "ConfigService",
                     Modules::General::Abstraction::IInitializableService);
ENGINE_REGISTER_TYPE(StartupTests::LateService, "Tests", "LateService",
                     Modules::General::Abstraction::IInitializableService);
ENGINE_REGISTER_TYPE(StartupTests::FailingService, "Tests", "FailingService",
                     Modules::General::Abstraction::IInitializableService);
ENGINE_REGISTER_TYPE(StartupTests::WarningService, "Tests", "WarningService",
                     Modules::General::Abstraction::IInitializableService);

namespace StartupTests {

// The real scenes and loading screen over a test queue configuration written into a private
// resources folder; every global of the start-up is reset around each test.
class StartupTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Run at the start as well as at the end, so that state left by a test without this
        // fixture does not reach the first boot.
        ResetAll();
        folder = temp.Path();
        std::filesystem::create_directories(folder / "Resources");
        // Both paths lead into the temporary folder before anything is loaded, so a test reads its
        // own configuration and keeps its saved data apart from the real game's.
        engine::ApplicationPaths::SetResourcesPath((folder / "Resources").string());
        engine::ApplicationPaths::SetPersistentDataPath((folder / "data").string());
        Modules::General::InitializationQueueConfiguration::RegisterSettings();
        Initial::GameServiceClasses::Register();
        // The recorders are made known to the queue's class registry under the same "Tests" name
        // as in the type registrations above. A new recorder needs both entries.
        Modules::General::ServiceClassRegistry::Register<EarlyService>("Tests");
        Modules::General::ServiceClassRegistry::Register<ConfigService>("Tests");
        Modules::General::ServiceClassRegistry::Register<LateService>("Tests");
        Modules::General::ServiceClassRegistry::Register<FailingService>("Tests");
        Modules::General::ServiceClassRegistry::Register<WarningService>("Tests");
        Content::StartupContent::Register();
    }
    void TearDown() override {
        // The globals are reset while the base fixture is still set up, and the paths go back to
        // their defaults before it is taken down.
        ResetAll();
        engine::ApplicationPaths::ResetToDefaults();
        SceneFixture::TearDown();
    }

    static void ResetAll() {
        Basement::GameState::Forget();
        // Loaded resources are dropped, so the next test's configuration is read from its own file
        // and not taken from what an earlier test loaded.
        engine::Resources::UnloadAll();
    }

    // Writes the queue configuration with these service classes (names as the registry gives them).
    void WriteConfiguration(const std::vector<std::string>& classes) {
        // The stream closes when the method returns, so the file is complete before Boot. An empty
        // list gives {"serviceBindings": []}, which differs from having no file at all.
        std::ofstream file(folder / "Resources" / "InitializationQueueConfiguration.json");
        file << "{\"serviceBindings\": [";
        for (std::size_t i = 0; i < classes.size(); ++i) {
            // The comma goes before each entry except the first, which keeps the list valid JSON
            // for one entry or many. Class names are written unescaped and so must hold no quotes
            // or backslashes.
            file << (i == 0 ? "" : ", ") << "{\"serviceClass\": \"" << classes[i]
                 << "\", \"serviceTemplate\": \"\", \"serviceAsset\": \"\", \"supportedPlarforms\": 31}";
        }
        file << "]}";
    }
    template <class T>
    static std::string NameOf() {
        // Taking the name from the registry keeps the spelling in the configuration equal to the
        // one the queue looks up.
        return Modules::General::ServiceClassRegistry::FullyQualifiedName(Modules::General::Ioc::TypeOf<T>());
    }

    // Loads "Game" the way the application does and runs the frame in which "Base" comes, with
    // the loop driver and so the whole start-up.
    void Boot() {
        engine::SceneManager::LoadSceneNow(Content::StartupContent::GameScene);
        engine::GameObject* entry = engine::GameObject::Find("[Entry]");
        // A fatal assertion leaves just this method: the calling test goes on, and its later
        // checks then fail as well.
        ASSERT_NE(entry, nullptr);
        // The recording view stands in for the game's own view.
        if (auto* view = entry->GetComponent<Game::Scenes::SceneBaseView>()) {
            // Removed at once and before the frame runs, so that a search for a scene view on the
            // entry finds the recording one added below and not the game's.
            engine::Object::DestroyImmediate(view);
        }
        entry->AddComponent<RecordingView>();
        RunFrame();
    }

    // The start-up's own lines and the test's markers, in the order they were written.
    std::vector<std::string> Steps() const {
        // The messages are copied, so the result is a snapshot: lines logged later need another
        // call.
        std::vector<std::string> steps;
        for (const auto& entry : log->Entries()) {
            if (entry.message.find("[Test]") != std::string::npos ||
                entry.message.find("[AppStart]") != std::string::npos) {
                steps.push_back(entry.message);
            }
        }
        return steps;
    }
    // Whether the steps contain the texts in this order (other lines may come between).
    static ::testing::AssertionResult InOrder(const std::vector<std::string>& steps,
                                              const std::vector<std::string>& texts) {
        // A single cursor moves forward through the steps. With steps A, B, C and texts B, A, the
        // cursor finds B and stands on C, then reaches the end without A, and the check fails.
        std::size_t at = 0;
        for (const std::string& text : texts) {
            while (at < steps.size() && steps[at].find(text) == std::string::npos) {
                ++at;
            }
            if (at == steps.size()) {
                // The message lists all steps, so a failure shows whether the text is absent or
                // merely came too early.
                std::string all;
                for (const auto& step : steps) {
                    all += "\n  " + step;
                }
                return ::testing::AssertionFailure()
                       << "missing or out of order: \"" << text << "\" in" << all;
            }
            // Moving past the match keeps one line from serving two texts, so a text given twice
            // needs two lines.
            ++at;
        }
        return ::testing::AssertionSuccess();
    }
    TobbleTestSupport::TempFolder temp{"tobble-startup"};

    std::filesystem::path folder;
};

}  // namespace StartupTests
