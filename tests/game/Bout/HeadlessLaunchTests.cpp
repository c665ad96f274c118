#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/analytics/UsageAnalytics.h"
#include "engine/render/ParticleCollision.h"
#include "engine/render/PhysicsParticleCollisionWorld.h"
#include "engine/render/SortingLayer.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/File.h"
#include "engine/ui/RectTransform.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustManager.h"
#include "game/FirebasePlugin/Runtime/Scripts/FirebaseManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/INotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/NotificationManager.h"
#include "game/MaxPlugin/Runtime/Scripts/Privacy/MaxPrivacyService.h"
#include "game/Scripts/Futures/RectTransformCheck.h"
#include "game/Scripts/Game/BusinessLogic/Base/Repositories.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DataUtils.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/ScreenMap.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace BoutTests {
namespace {

// The lines of one of the stand-ins' JSON-lines files (damaged or torn lines left out).
std::vector<engine::Json> JsonLines(const std::filesystem::path& path) {
    std::vector<engine::Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto json = engine::Json::parse(line, nullptr, false);
        if (!json.is_discarded()) {
            lines.push_back(std::move(json));
        }
    }
    return lines;
}

class HeadlessLaunchTest : public BootedGameFixture {
protected:
    std::filesystem::path Platform(const char* file) const { return folder / "data" / "platform" / file; }
    bool AnalyticsHas(const std::string& name) const {
        for (const auto& line : JsonLines(Platform("analytics_events.jsonl"))) {
            if (line.value("name", "") == name) {
                return true;
            }
        }
        return false;
    }
    bool AttributionTracked(const std::string& token) const {
        for (const auto& line : JsonLines(Platform("attribution_events.jsonl"))) {
            if (line.value("call", "") == "TrackEvent" && line.value("token", "") == token) {
                return true;
            }
        }
        return false;
    }
};

// The consent step, not a blanket consent, lets the back-ends collect: the desktop stand-in places
// the user outside the regulated region, so both receivers are told true before the analytics
// processor starts, and the first session reaches both stand-ins' files.
TEST_F(HeadlessLaunchTest, TheConsentStepLetsTheFirstSessionReachBothStandInsFiles) {
    Boot();
    ASSERT_TRUE(RunUntil(
        [this] {
            const std::string token =
                Modules::Adjust::ZkAdjustManager::GetEventTokenByEventName("session_start");
            return !token.empty() && AnalyticsHas("session_start") && AttributionTracked(token);
        },
        20.0))
        << "no session_start in the stand-ins' files";
    auto* privacy = Modules::Max::MaxPrivacyService::InstanceIfExist();
    ASSERT_NE(privacy, nullptr) << "the queue's copy of the template is the singleton";
    EXPECT_EQ(Modules::General::Services::PrivacyManager().get(),
              static_cast<Modules::General::Abstraction::IPrivacyManager*>(privacy))
        << "registered, so the analytics group hands out no consent of its own";
    EXPECT_EQ(privacy->ConsentFlowUserGeography(), engine::ConsentFlowUserGeography::Other);
    EXPECT_TRUE(Modules::Firebase::FirebaseManager::IsConsentSpecified());
    EXPECT_TRUE(Modules::Adjust::ZkAdjustManager::IsConsentSpecified());
    EXPECT_TRUE(engine::UsageAnalytics::IsEnabled());
    EXPECT_TRUE(phone->Mediation()->IsInitialized());
    EXPECT_FALSE(Modules::Max::MaxPrivacyService::IsFirstCmpPopupShown()) << "no window outside the region";
    bool consented = false;
    for (const auto& line : JsonLines(Platform("attribution_events.jsonl"))) {
        if (line.value("call", "") == "TrackMeasurementConsent") {
            consented = line.value("consent", false);
        }
    }
    EXPECT_TRUE(consented) << "the attribution back-end was told the user's consent";
}

// What the start-up installs before the first scene is there in the booted game: the engine's
// runtime, particles colliding with the physics world, the physics and sorting layers, the layout
// check of the scale futures, every service class and template the start-up queue names, and both
// window factories with every row of their tables.
TEST_F(HeadlessLaunchTest, TheStartUpInstallsEveryFacilityItNeeds) {
    Boot();
    ASSERT_TRUE(RunUntilStarted([] { return Initial::AppStart::gameSceneView() != nullptr; }, 10.0));
    EXPECT_TRUE(engine::EngineRuntime::IsInstalled());
    EXPECT_NE(dynamic_cast<engine::PhysicsParticleCollisionWorld*>(engine::ParticleCollisionWorld::Get()),
              nullptr)
        << "particles collide with the physics world";
    EXPECT_EQ(engine::LayerMask::NameToLayer("Tobble"), 6);
    std::vector<std::string> sorting;
    for (const auto& layer : engine::SortingLayer::Layers()) {
        sorting.push_back(layer.name);
    }
    EXPECT_EQ(sorting, (std::vector<std::string>{"Default", "Weapon", "Tobble", "UI"}));
    auto* rect = engine::GameObject::Create("Rect");
    rect->AddComponent<engine::RectTransform>();
    EXPECT_TRUE(Futures::RectTransformCheck::IsRect(rect->GetTransform()));

    for (const auto& binding :
         Modules::General::InitializationQueueConfiguration::Instance()->ServiceBindings()) {
        EXPECT_NE(Modules::General::ServiceClassRegistry::Find(binding.serviceClass), nullptr)
            << binding.serviceClass;
        if (!binding.serviceTemplate.empty()) {
            EXPECT_TRUE(engine::Templates::IsRegistered(binding.serviceTemplate)) << binding.serviceTemplate;
        }
    }

    using Ui::UiManager::WindowType;
    const auto types = [](std::initializer_list<int> numbers) {
        std::vector<WindowType> list;
        for (int number : numbers) {
            list.push_back(static_cast<WindowType>(number));
        }
        return list;
    };
    for (WindowType type : types({0, 1, 2, 4, 5, 6, 9, 10, 26})) {
        EXPECT_TRUE(Ui::UiManager::ScreenMap::IsRegistered(type)) << "screen " << WindowTypeName(type);
    }
    for (WindowType type :
         types({2, 3, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28})) {
        EXPECT_TRUE(Ui::UiManager::PopupMap::IsRegistered(type)) << "popup " << WindowTypeName(type);
    }
}

// The user's data deletion in the frame of a coin change: the change is written, then every player
// file is wiped, and nothing writes the old tree back, up to the end of the run.
TEST_F(HeadlessLaunchTest, ADeletionInTheFrameOfACoinChangeLeavesEveryPlayerFileEmpty) {
    Boot();
    ASSERT_TRUE(RunUntilStarted([] { return Initial::AppStart::gameSceneView() != nullptr; }, 10.0));
    Frames(30);
    const auto currency = Game::GameServices::GameServicesHub::CurrencyService();
    ASSERT_NE(currency, nullptr);
    currency->AddToken(25.0f, Game::BusinessLogic::Models::SimpleResourceType::Soft);
    Initial::AppStart::OnDataDeleted();
    Frames(30);
    engine::Application::Quit();
    for (const auto& [repository, fileName] : Game::BusinessLogic::Base::Repositories::repositorySet()) {
        const std::string path = Game::BusinessLogic::Utils::DataUtils::GetPath(fileName);
        ASSERT_TRUE(engine::File::Exists(path)) << path;
        EXPECT_EQ(engine::File::ReadAllText(path), "{}") << repository;
    }
}

// A first launch registers its reminders on real dates (a daily gift that is due already is not a
// reminder for later), and when the player leaves the game the platform holds every day the manager
// took.
TEST_F(HeadlessLaunchTest, TheFirstLaunchRemindersReachThePlatformWhenThePlayerLeaves) {
    Boot();
    const auto registered = [this] {
        return log->Contains("Try register notification with id daily_reminder");
    };
    ASSERT_TRUE(RunUntil(registered, 10.0));
    const engine::DateTime now = engine::DateTime::Now();
    std::string registrations;
    for (const auto& entry : log->Entries()) {
        if (entry.message.find("Try register notification") != std::string::npos) {
            registrations += "\n  " + entry.message;
        }
        EXPECT_EQ(entry.message.find("won't be set"), std::string::npos) << entry.message;
    }
    EXPECT_EQ(registrations.find("/0001 "), std::string::npos) << registrations;

    const auto manager = std::dynamic_pointer_cast<Modules::General::Notifications::NotificationManager>(
        Modules::General::Services::GetService<Modules::General::Abstraction::INotificationManager>());
    ASSERT_NE(manager, nullptr);
    const std::size_t days = manager->NotificationDates().size();
    EXPECT_GT(days, 0u);
    // The window is minimised: the game goes to the background, reported by the Android side's thread.
    engine::Application::NotifyPause(true);
    ASSERT_TRUE(phone->Android().JavaThread().WaitIdle());
    Frame();
    const auto path = Platform("notifications.json").string();
    const auto file = engine::File::Exists(path)
                          ? engine::Json::parse(engine::File::ReadAllText(path), nullptr, false)
                          : engine::Json();
    const engine::Json scheduled = file.is_object() ? file.value("scheduled", engine::Json::array()) : file;
    EXPECT_EQ(scheduled.size(), days) << scheduled.dump() << registrations;
    for (const auto& notification : scheduled) {
        EXPECT_GT(engine::DateTime::ParseIso8601(notification.value("fireTime", "")), now)
            << notification.dump();
    }
}

}  // namespace
}  // namespace BoutTests
