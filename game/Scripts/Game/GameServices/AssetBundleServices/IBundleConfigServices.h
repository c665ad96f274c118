/*
 * Interfaces for getting character and arena configs by id as awaited tasks. The config classes
 * are only forward-declared, so clients can hold and pass the results without pulling in their
 * definitions.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/Type.h"

namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {
class CharacterConfig;
class CharacterHealthConfig;
}  // namespace Game::BusinessLogic::Descriptions::CharacterDescriptions
namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {
class ArenaConfig;
}

namespace Game::GameServices::AssetBundleServices {

using CharacterConfig = BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig;
using ArenaConfig = BusinessLogic::Descriptions::EnvironmentDescriptions::ArenaConfig;

// Character configs delivered in bundles.
class ICharactersDataService {
public:
    virtual ~ICharactersDataService() = default;
    // CharactersDataService lets all requests for one id share a single load, so callers receive
    // the same config object and a change made by one is seen by the others.
    virtual engine::Task<std::shared_ptr<CharacterConfig>> RequestConfig(const std::string& id) = 0;
    // CharactersDataService finishes this task only after every id on its preload list has been
    // awaited.
    virtual engine::Task<> PreloadConfigs() = 0;
};

// Arena configs delivered in bundles.
class IArenasDataService {
public:
    virtual ~IArenasDataService() = default;
    virtual engine::Task<std::shared_ptr<ArenaConfig>> RequestConfig(const std::string& id) = 0;
    virtual engine::Task<> PreloadConfigs() = 0;
};

}  // namespace Game::GameServices::AssetBundleServices

ENGINE_REGISTER_TYPE(Game::GameServices::AssetBundleServices::ICharactersDataService,
                     "Game.GameServices.AssetBundleServices", "ICharactersDataService");
ENGINE_REGISTER_TYPE(Game::GameServices::AssetBundleServices::IArenasDataService,
                     "Game.GameServices.AssetBundleServices", "IArenasDataService");
