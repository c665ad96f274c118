// Measures what a player-model change costs the main thread: the change and its message, the dirty
// flag, and the next UPDATE pass, in which every model writes its text and the file text is handed
// to the save thread (the tree's text is also measured alone). The write itself runs on the save
// thread and is measured apart. Reports medians and 99th percentiles against the goal of 50
// microseconds on the main thread.
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Base/SaveStateManager.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace {

namespace D = Game::BusinessLogic::Descriptions;
using Clock = std::chrono::steady_clock;

std::string weaponsPath;
std::string offersPath;
std::string slotsPath;

class Configs final : public Game::GameServices::ConfigServices::IConfigsService {
public:
    std::shared_ptr<Game::Arenas::ArenasDataContainer> ArenasDataContainer() const override {
        return nullptr;
    }
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> WeaponsConfigsContainer() const override {
        return engine::Resources::Load<D::WeaponDescriptions::WeaponsConfigsContainer>(weaponsPath);
    }
    std::shared_ptr<Game::TobbleModule::Configs::TobbleRenderersLayersConfig> TobbleRenderersLayersConfig()
        const override {
        return nullptr;
    }
    std::shared_ptr<D::BundlesPreloaderConfig> BundlesPreloaderConfig() const override { return nullptr; }
    std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> AnimationCurveLibrary()
        const override {
        return nullptr;
    }
    std::shared_ptr<D::UiContainerConfig> UiContainerConfig() const override { return nullptr; }
    std::shared_ptr<D::CharacterDescriptions::CharacterConfigsContainer> CharacterConfigsContainer()
        const override {
        return nullptr;
    }
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override { return nullptr; }
    std::shared_ptr<D::BankConfig> BankConfig() const override { return nullptr; }
    std::shared_ptr<D::RouletteConfig> RouletteConfig() const override { return nullptr; }
    std::shared_ptr<D::KoDescriptions::KoConfig> KoConfig() const override { return nullptr; }
    std::shared_ptr<D::HealthBarConfig> HealthBarConfig() const override { return nullptr; }
    std::shared_ptr<D::OffersConfigsContainer> OffersConfigsContainer() const override {
        return engine::Resources::Load<D::OffersConfigsContainer>(offersPath);
    }
    std::shared_ptr<D::PurchasesConfig> PurchasesConfig() const override { return nullptr; }
    std::shared_ptr<D::SocialsPopupConfig> SocialsPopupConfig() const override { return nullptr; }
    std::shared_ptr<D::SavesRestoreIosConfig> SavesRestoreIosConfig() const override { return nullptr; }
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override {
        return engine::Resources::Load<D::SlotsRouletteConfig>(slotsPath);
    }
    std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> NotificationsConfig()
        const override {
        return nullptr;
    }
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void Run(const char* name) {
    using Basement::ZuvekFramework::AppEngine::EngineLoopManager;
    using Basement::ZuvekFramework::AppEngine::Loops;
    using Game::BusinessLogic::Base::PlayerContextService;
    Modules::General::Services::Reset();
    Game::GameServices::GameServicesHub::Reset();
    EngineLoopManager::Reset();
    Loops::Reset();
    Loops::Init();
    Modules::General::Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                                       Configs>(std::make_shared<Configs>());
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
    const std::size_t bytes = Game::BusinessLogic::Base::PlayerContextService::PlayerCollections().size();
    for (int i = 0; i < 300; ++i) {
        const auto begin = Clock::now();
        level->IncreaseLevel();
        EngineLoopManager::Execute(Loops::UPDATE);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        context->DrainSaves();
    }
    // The part of the UPDATE pass that grows with the tree: every model writing its text.
    std::vector<double> texts;
    for (int i = 0; i < 300; ++i) {
        const auto begin = Clock::now();
        const std::string text = context->WriteText("Player");
        texts.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    }
    const auto fileSize =
        std::filesystem::file_size(Game::BusinessLogic::Utils::DataUtils::GetPath("Player.json"));
    std::printf(
        "%-22s file %7zu bytes  main thread per change: median %8.1f us  p99 %8.1f us  (goal 50 us)  "
        "save thread per pass: median %8.1f us  p99 %8.1f us\n"
        "%-22s of which the tree's text: median %8.1f us  p99 %8.1f us\n",
        name, static_cast<std::size_t>(fileSize), Percentile(frames, 0.5), Percentile(frames, 0.99),
        Percentile(passes, 0.5), Percentile(passes, 0.99), "", Percentile(texts, 0.5),
        Percentile(texts, 0.99));
    (void)bytes;
    Game::BusinessLogic::Base::SaveStateManager::SetPassObserver(nullptr);
    context->StopSaving();
}

}  // namespace

int main() {
    const auto root =
        std::filesystem::temp_directory_path() / ("tobble-player-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    engine::ApplicationPaths::SetPersistentDataPath((root / "data").string());
    Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    engine::ContentTypes::RegisterAsset<D::OffersConfigsContainer>();
    engine::ContentTypes::RegisterAsset<D::SlotsRouletteConfig>();

    weaponsPath = "Configs/Weapons/WeaponsConfigsContainer";
    offersPath = "Configs/Economy/OffersConfigsContainer";
    slotsPath = "Configs/Economy/SlotsRouletteConfig";
    Run("shipped catalogue");

    // 1,000 weapons over every route, with the shipped offers and slot machine.
    const auto resources = root / "res";
    std::filesystem::create_directories(resources / "Configs" / "Weapon");
    for (const char* copy : {"Configs/Economy/OffersConfigsContainer"}) {
        const auto target = resources / (std::string(copy) + ".json");
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(engine::ApplicationPaths::ResourcesPath() + "/" + copy + ".json", target);
    }
    engine::Json categories = engine::Json::array();
    engine::Json cards = engine::Json::array();
    const int routes[] = {0, 1, 5, 6, 7, 8, 3, 2, 11, 9};
    for (int i = 0; i < 1000; ++i) {
        if (i % 100 == 0) {
            categories.push_back({{"key", "Category" + std::to_string(i / 100)},
                                  {"value", {{"list", engine::Json::array()}}}});
        }
        // The first ids are those the shipped offers name, so that the records check against the tree.
        const char* const shipped[] = {"Bat", "Pistol", "Grenade"};
        const std::string id = i < 3 ? shipped[i] : "w" + std::to_string(i);
        const std::string path = "Configs/Weapon/w" + std::to_string(i);
        categories.back()["value"]["list"].push_back({{"key", id}, {"value", path}});
        if (routes[i % 10] == 11) {
            cards.push_back({{"key", id},
                             {"value",
                              {{"cardDatas",
                                {{"list", {{{"key", id + "-card"}, {"value", engine::Json::object()}}}}}}}}});
        }
        engine::File::WriteAllText(
            (resources / (path + ".json")).string(),
            engine::Json({{"gettingRequirementConfig", {{"type", routes[i % 10]}, {"cost", i % 7}}}}).dump());
    }
    // The slot machine with a card collection for every slot-machine weapon of the tree.
    engine::File::WriteAllText(
        (resources / "Configs" / "Economy" / "SlotsRouletteConfig.json").string(),
        engine::Json({{"startSpinsCount", 3}, {"cardsCollections", {{"list", cards}}}}).dump());
    engine::File::WriteAllText((resources / "Configs" / "Weapons.json").string(),
                               engine::Json({{"weaponConfigs", {{"list", categories}}}}).dump());
    engine::ApplicationPaths::SetResourcesPath(resources.string());
    engine::Resources::UnloadAll();
    std::filesystem::remove(root / "data" / "Player.json");
    weaponsPath = "Configs/Weapons";
    Run("1,000-weapon tree");

    std::filesystem::remove_all(root);
    return 0;
}
