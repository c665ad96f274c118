/*
 * Loads character and arena configs out of asset bundles, with one load per id. Each service turns
 * an id into an asset path and a bundle name and hands both to its BundleConfigRequests, which
 * keeps a container per id with the link and the load's task. PreloadConfigs sends the ids listed
 * in the preloader config through the same RequestConfig, so a later request for one of them joins
 * the load already made.
 */
#include "game/Scripts/Game/GameServices/AssetBundleServices/BundleConfigServices.h"

#include <algorithm>
#include <cctype>

#include "engine/async/Tasks.h"
#include "engine/bundles/BundleAssetTypes.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/ArenaConfig.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::GameServices::AssetBundleServices {
namespace {

using Preloads = BusinessLogic::Descriptions::BundlesPreloaderConfig;

std::shared_ptr<Preloads> PreloaderConfig() {
    const auto configs = GameServicesHub::ConfigsService();
    return configs ? configs->BundlesPreloaderConfig() : nullptr;
}

}  // namespace

template <class TConfig>
engine::Task<std::shared_ptr<TConfig>> BundleConfigRequests<TConfig>::Load(
    std::shared_ptr<ConfigContainer> container) {
    // The container comes in by value, so the coroutine frame keeps the link alive while the load
    // is awaited.
    const engine::BundleAsset asset = co_await container->link.LoadAsync(
        AssetBundlesCode::PrioritizationStrategy::PrioritizeRemote, false, false);
    co_return asset.As<TConfig>();
}

template <class TConfig>
engine::Task<std::shared_ptr<TConfig>> BundleConfigRequests<TConfig>::Request(const std::string& id,
                                                                              const std::string& assetPath,
                                                                              const std::string& bundleName) {
    // The id alone is the key: path and bundle name count only on the first request, and later
    // ones for the same id get the container as it was built then.
    auto& container = preloadedConfigs[id];
    if (!container) {
        container = std::make_shared<ConfigContainer>();
        container->link = AssetBundlesCode::AssetBundleLink(assetPath, bundleName);
    }
    if (!container->task) {
        container->task = Load(container);
    }
    return *container->task;
}

template <class TConfig>
engine::Task<> BundleConfigRequests<TConfig>::PreloadAll(
    const std::vector<std::string>& ids,
    std::function<engine::Task<std::shared_ptr<TConfig>>(const std::string&)> request) {
    std::vector<engine::Task<std::shared_ptr<TConfig>>> tasks;
    for (const std::string& id : ids) {
        tasks.push_back(request(id));
    }
    // Awaiting begins only after all ids have been requested, so no request is held back by the
    // result of an earlier one.
    for (auto& task : tasks) {
        co_await task;
    }
}

// The template bodies live in this .cpp, so each config type needs its instantiation here; another
// type without one would fail to link.
template class BundleConfigRequests<CharacterConfig>;
template class BundleConfigRequests<ArenaConfig>;

CharactersDataService::CharactersDataService() {
    // Done in the constructor, so the type is registered before this service can make its first
    // request.
    engine::BundleAssetTypes::Register<CharacterConfig>("CharacterConfig");
}

engine::Task<std::shared_ptr<CharacterConfig>> CharactersDataService::RequestConfig(const std::string& id) {
    const auto preloads = PreloaderConfig();
    // With folder "Configs/Heroes" and id "Knight" the path is "Configs/Heroes/Knight.asset" and
    // the bundle "Knight.asset"; without a preloader config the folder is empty and the path
    // starts with the slash.
    const std::string folder = preloads ? preloads->Characters().ConfigEditorFolder() : std::string();
    return requests.Request(id, AssetPathOf(folder, id), BundleNameOf(id));
}

engine::Task<> CharactersDataService::PreloadConfigs() {
    const auto preloads = PreloaderConfig();
    return requests.PreloadAll(
        preloads ? preloads->Characters().PreloadBundles() : std::vector<std::string>{},
        [this](const std::string& id) { return RequestConfig(id); });
}

std::shared_ptr<const BusinessLogic::Descriptions::CharacterDescriptions::CharacterHealthConfig>
CharactersDataService::GetData() const {
    const auto configs = GameServicesHub::ConfigsService();
    const auto container = configs ? configs->CharacterConfigsContainer() : nullptr;
    return container ? container->CharacterHealthConfig().Get() : nullptr;
}

ArenasDataService::ArenasDataService() {
    engine::BundleAssetTypes::Register<ArenaConfig>("ArenaConfig");
}

std::string ArenasDataService::BundleNameOf(const std::string& id) {
    std::string lower = id;
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF. "Desert" becomes "desert", while the asset path keeps the id's case.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

engine::Task<std::shared_ptr<ArenaConfig>> ArenasDataService::RequestConfig(const std::string& id) {
    const auto preloads = PreloaderConfig();
    const std::string folder = preloads ? preloads->Arenas().ConfigEditorFolder() : std::string();
    return requests.Request(id, AssetPathOf(folder, id), BundleNameOf(id));
}

engine::Task<> ArenasDataService::PreloadConfigs() {
    const auto preloads = PreloaderConfig();
    return requests.PreloadAll(preloads ? preloads->Arenas().PreloadBundles() : std::vector<std::string>{},
                               [this](const std::string& id) { return RequestConfig(id); });
}

}  // namespace Game::GameServices::AssetBundleServices
