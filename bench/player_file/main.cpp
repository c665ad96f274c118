// Measures, on the shipped content read through the game's configuration service, what a
// player-model change costs the main thread: the change and its message, the dirty
// flag, and the next UPDATE pass, in which every model writes its text and the file text is handed
// to the save thread (the tree's text is also measured alone). The write itself runs on the save
// thread and is measured apart. Reports medians and 99th percentiles against the goal of 50
// microseconds (median) and 100 microseconds (p99) on the main thread. `--smoke` makes ten changes
// of each tree and judges nothing.
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "bench/support/Smoke.h"
#include "content/Builders/Services/ServicesContent.h"
#include "engine/base/Json.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Base/SaveStateManager.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace {

namespace D = Game::BusinessLogic::Descriptions;
using Clock = std::chrono::steady_clock;

// The game's configuration service, made from its template as the start-up makes it, so the bench
// reads the catalogue and the economy records through the loader and paths the game uses.
engine::GameObject* configsObject = nullptr;

std::shared_ptr<Game::GameServices::ConfigServices::ConfigsService> LoadConfigsService() {
    using Game::GameServices::ConfigServices::ConfigsService;
    if (configsObject != nullptr) {
        engine::Object::DestroyImmediate(configsObject);
    }
    configsObject = engine::Templates::Load(Content::ServicesContent::ConfigsServiceTemplate);
    auto* service = configsObject != nullptr ? configsObject->GetComponent<ConfigsService>() : nullptr;
    if (service == nullptr) {
        std::fprintf(stderr, "the template %s made no configs service\n",
                     Content::ServicesContent::ConfigsServiceTemplate);
        std::exit(1);
    }
    // The object owns the component; the service container only refers to it.
    return std::shared_ptr<ConfigsService>(service, [](ConfigsService*) {});
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();  // nothing was measured
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void Run(const char* name, int changes) {
    using Basement::ZuvekFramework::AppEngine::EngineLoopManager;
    using Basement::ZuvekFramework::AppEngine::Loops;
    using Game::BusinessLogic::Base::PlayerContextService;
    Modules::General::Services::Reset();
    Game::GameServices::GameServicesHub::Reset();
    EngineLoopManager::Reset();
    Loops::Reset();
    Loops::Init();
    Modules::General::Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                                       Game::GameServices::ConfigServices::ConfigsService>(
        LoadConfigsService());
    Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IServerTimeChecker,
                                                       Game::BusinessLogic::Utils::DeviceServerTimeChecker>(
        std::make_shared<Game::BusinessLogic::Utils::DeviceServerTimeChecker>());
    auto context = std::make_shared<PlayerContextService>();
    std::weak_ptr<PlayerContextService> weak = context;
    context->InitializeService(
        Modules::General::Services::Container(),
        [weak] {
            Modules::General::Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService,
                                                               PlayerContextService>(weak.lock());
        },
        nullptr);
    context->InitializeCollections();

    std::mutex lock;
    std::vector<double> passes;
    Clock::time_point started;
    Game::BusinessLogic::Base::SaveStateManager::SetPassObserver([&](bool written) {
        const std::lock_guard<std::mutex> guard(lock);
        if (!written) {
            started = Clock::now();
        } else {
            passes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - started).count());
        }
    });
    const auto level = context->GetChild<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel");
    std::vector<double> frames;
    for (int i = 0; i < changes; ++i) {
        const auto begin = Clock::now();
        level->IncreaseLevel();
        EngineLoopManager::Execute(Loops::UPDATE);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        context->DrainSaves();
    }
    // The part of the UPDATE pass that grows with the tree: every model writing its text.
    std::vector<double> texts;
    for (int i = 0; i < changes; ++i) {
        const auto begin = Clock::now();
        const std::string text = context->WriteText("Player");
        texts.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    }
    const auto fileSize =
        std::filesystem::file_size(Game::BusinessLogic::Utils::DataUtils::GetPath("Player.json"));
    std::printf(
        "%-22s file %7zu bytes  main thread per change: median %8.1f us  p99 %8.1f us  (goals 50 / 100 us)  "
        "save thread per pass: median %8.1f us  p99 %8.1f us\n"
        "%-22s of which the tree's text: median %8.1f us  p99 %8.1f us\n",
        name, static_cast<std::size_t>(fileSize), Percentile(frames, 0.5), Percentile(frames, 0.99),
        Percentile(passes, 0.5), Percentile(passes, 0.99), "", Percentile(texts, 0.5),
        Percentile(texts, 0.99));
    Game::BusinessLogic::Base::SaveStateManager::SetPassObserver(nullptr);
    context->StopSaving();
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = bench::SmokeRun(argc, argv, "player_file_bench");
    const int changes = smoke ? 10 : 300;
    engine::Engine engine;
    const auto root =
        std::filesystem::temp_directory_path() / ("tobble-player-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    engine::ApplicationPaths::SetPersistentDataPath((root / "data").string());
    Content::ServicesContent::Register();
    Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    engine::SceneManager::CreateScene("Bench");
    Run("shipped catalogue", changes);

    // The shipped content with the catalogue grown to 1,000 weapons: every shipped weapon as it is,
    // and made-up ones over the routes that need no further records, in a category of their own.
    const auto resources = root / "res";
    std::filesystem::create_directories(resources);
    std::filesystem::copy(engine::ApplicationPaths::ResourcesPath() + "/Configs", resources / "Configs",
                          std::filesystem::copy_options::recursive);
    const std::string catalogue = "Configs/Weapons/WeaponsConfigsContainer.json";
    engine::Json tree = engine::Json::parse(engine::File::ReadAllText((resources / catalogue).string()));
    std::size_t shipped = 0;
    for (const auto& category : tree["weaponConfigs"]["list"]) {
        shipped += category["value"]["list"].size();
    }
    engine::Json made = engine::Json::array();
    const int routes[] = {0, 1, 5, 6, 7, 8, 3, 2, 9};
    for (std::size_t i = shipped; i < 1000; ++i) {
        const std::string path = "Configs/Bench/w" + std::to_string(i);
        made.push_back({{"key", "w" + std::to_string(i)}, {"value", path}});
        std::filesystem::create_directories((resources / path).parent_path());
        engine::File::WriteAllText(
            (resources / (path + ".json")).string(),
            engine::Json({{"gettingRequirementConfig", {{"type", routes[i % 9]}, {"cost", i % 7}}}}).dump());
    }
    tree["weaponConfigs"]["list"].push_back({{"key", "Bench"}, {"value", {{"list", made}}}});
    engine::File::WriteAllText((resources / catalogue).string(), tree.dump(2));
    engine::ApplicationPaths::SetResourcesPath(resources.string());
    engine::Resources::UnloadAll();
    std::filesystem::remove(root / "data" / "Player.json");
    Run("1,000-weapon tree", changes);
    if (smoke) {
        std::printf("smoke run: nothing judged\n");
    }

    if (configsObject != nullptr) {
        engine::Object::DestroyImmediate(configsObject);
    }
    std::filesystem::remove_all(root);
    return 0;
}
