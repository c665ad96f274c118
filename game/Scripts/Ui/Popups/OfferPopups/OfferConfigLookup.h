#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Ui::Popups::OfferPopups {

// The offer configuration of a type from the configs service's offers container, as the class the
// caller reads; nullptr when there is no container, no entry or an entry of another class.
class OfferConfigLookup {
public:
    template <class T>
    static std::shared_ptr<T> Get(Game::BusinessLogic::Models::OfferType type) {
        const auto configs = Game::GameServices::GameServicesHub::ConfigsService();
        const auto container = configs ? configs->OffersConfigsContainer() : nullptr;
        if (!container) {
            return nullptr;
        }
        const auto* entry = container->OfferConfigs().Dictionary().Find(type);
        return entry ? std::dynamic_pointer_cast<T>(*entry) : nullptr;
    }
};

}  // namespace Ui::Popups::OfferPopups
