/*
 * Gives the player models a read-only route from the configuration service to the weapons'
 * requirement records. Both entry points fetch the container anew at each call and treat its
 * absence as having no weapons. ForEach walks everything, while RequirementOf looks up one weapon.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCatalogue.h"

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::BusinessLogic::Models {

namespace {

std::shared_ptr<Descriptions::WeaponDescriptions::WeaponsConfigsContainer> Container() {
    const auto configs = GameServices::GameServicesHub::ConfigsService();
    // A missing service and a service without a container end the same way: an error is logged and
    // the caller gets nullptr.
    auto container = configs ? configs->WeaponsConfigsContainer() : nullptr;
    if (!container) {
        engine::Log::Error("[PlayerContext] there is no weapon configuration; no weapons");
    }
    return container;
}

}  // namespace

void WeaponCatalogue::ForEach(const Visitor& visit) {
    // The local pointer keeps the container alive for the whole walk, including while the visitor
    // runs.
    const auto container = Container();
    if (!container) {
        return;
    }
    for (const auto& [categoryId, category] : container->WeaponConfigs().Dictionary()) {
        for (const auto& [weaponId, reference] : category.Dictionary()) {
            const auto config = reference.Get();
            // A weapon whose reference yields no config is still visited, with a null requirement,
            // so the visitor must test for it.
            visit(categoryId, weaponId, config ? config->GettingRequirementConfig() : nullptr);
        }
    }
}

std::shared_ptr<WeaponCatalogue::Requirement> WeaponCatalogue::RequirementOf(const std::string& categoryId,
                                                                             const std::string& weaponId) {
    const auto container = Container();
    // The category is checked first, so TryGetConfig is not called with one the configuration
    // lacks.
    if (!container || !container->WeaponConfigs().Dictionary().ContainsKey(categoryId)) {
        return nullptr;
    }
    const auto config = container->TryGetConfig(categoryId, weaponId);
    // Null can mean no container, an unknown category, no config or a config without a
    // requirement; the caller cannot tell these apart.
    return config ? config->GettingRequirementConfig() : nullptr;
}

}  // namespace Game::BusinessLogic::Models
