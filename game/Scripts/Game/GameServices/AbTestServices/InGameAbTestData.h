#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"

namespace Game::GameServices::AbTestServices {

// The game's remotely tuned record: whether the first-start and later subscription offers are shown.
class InGameAbTestData : public virtual Modules::General::Abstraction::IAbTestData {
public:
    bool isFirstLaunchSubscriptionAvailable = true;
    bool isSubscriptionAvailable = true;

    // Filled by member name from the remote A/B data.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("isFirstLaunchSubscriptionAvailable", isFirstLaunchSubscriptionAvailable);
        reader.Field("isSubscriptionAvailable", isSubscriptionAvailable);
    }
};

}  // namespace Game::GameServices::AbTestServices

ENGINE_REGISTER_TYPE(Game::GameServices::AbTestServices::InGameAbTestData, "Game.GameServices.AbTestServices",
                     "InGameAbTestData", Modules::General::Abstraction::IAbTestData);
