#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/AssetBundlesCode/AssetBundleLink.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/BundlesPreloaderConfig.h"
#include "game/Scripts/Game/GameServices/AssetBundleServices/IBundleConfigServices.h"

namespace Game::GameServices::AssetBundleServices {

// The shared work of the two bundle-backed config services: one container per id, made on its
// first request and kept for the run, whose one load every later request shares (a failed load
// is not tried again).
template <class TConfig>
class BundleConfigRequests {
public:
    struct ConfigContainer {
        AssetBundlesCode::AssetBundleLink link;
        std::optional<engine::Task<std::shared_ptr<TConfig>>> task;

        const std::string& Id() const { return link.AssetBundleName(); }
        bool IsLoaded() const { return link.IsLoaded(); }
    };

    engine::Task<std::shared_ptr<TConfig>> Request(const std::string& id, const std::string& assetPath,
                                                   const std::string& bundleName);
    engine::Task<> PreloadAll(
        const std::vector<std::string>& ids,
        std::function<engine::Task<std::shared_ptr<TConfig>>(const std::string&)> request);
    const std::map<std::string, std::shared_ptr<ConfigContainer>>& Containers() const {
        return preloadedConfigs;
    }

private:
    static engine::Task<std::shared_ptr<TConfig>> Load(std::shared_ptr<ConfigContainer> container);
    std::map<std::string, std::shared_ptr<ConfigContainer>> preloadedConfigs;
};

// A character config by id, from the bundle id + ".asset".
class CharactersDataService final : public ICharactersDataService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            100, Modules::General::Ioc::TypeOf<ICharactersDataService>());
    }
    CharactersDataService();

    engine::Task<std::shared_ptr<CharacterConfig>> RequestConfig(const std::string& id) override;
    engine::Task<> PreloadConfigs() override;
    // The character health record of the configs service's character container.
    std::shared_ptr<const BusinessLogic::Descriptions::CharacterDescriptions::CharacterHealthConfig> GetData()
        const;

    static std::string AssetPathOf(const std::string& folder, const std::string& id) {
        return folder + "/" + id + ".asset";
    }
    static std::string BundleNameOf(const std::string& id) { return id + ".asset"; }
    // The ids asked for so far.
    std::size_t RequestedCount() const { return requests.Containers().size(); }

private:
    BundleConfigRequests<CharacterConfig> requests;
};

// An arena config by id, from the bundle named by the id in lower case.
class ArenasDataService final : public IArenasDataService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            100, Modules::General::Ioc::TypeOf<IArenasDataService>());
    }
    ArenasDataService();

    engine::Task<std::shared_ptr<ArenaConfig>> RequestConfig(const std::string& id) override;
    engine::Task<> PreloadConfigs() override;

    static std::string AssetPathOf(const std::string& folder, const std::string& id) {
        return folder + "/" + id + ".asset";
    }
    static std::string BundleNameOf(const std::string& id);
    std::size_t RequestedCount() const { return requests.Containers().size(); }

private:
    BundleConfigRequests<ArenaConfig> requests;
};

}  // namespace Game::GameServices::AssetBundleServices

ENGINE_REGISTER_TYPE(Game::GameServices::AssetBundleServices::CharactersDataService,
                     "Game.GameServices.AssetBundleServices", "CharactersDataService");
ENGINE_REGISTER_TYPE(Game::GameServices::AssetBundleServices::ArenasDataService,
                     "Game.GameServices.AssetBundleServices", "ArenasDataService");
