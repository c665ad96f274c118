#pragma once

#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/GpgsContracts.h"

namespace Modules::General::GooglePlayGameServices {

namespace Gpgs = Abstraction::GooglePlayGameServices;

// The entry point of the game-service bridge: the local user, the social object and the saved
// games, made once; dummies that answer every request with failure on a build for another store.
// Nothing in the game calls it.
class GpgsManager {
public:
    static std::shared_ptr<GpgsManager> Instance();
    static std::shared_ptr<Gpgs::ISocialGpgs> SocialGpgs() { return Instance()->socialGpgs; }
    static std::shared_ptr<Gpgs::ILocalUserGpgs> LocalUserGpgs() { return Instance()->localUserGpgs; }
    static std::shared_ptr<Gpgs::ISavedGamesGpgs> SavedGamesGpgs() { return Instance()->savedGamesGpgs; }
    // A Google Play build whose settings asset exists and switches the service on.
    static bool IsGpgsAvailable();
    // Forgets the manager (and the engine's active platform), as at the end of a run.
    static void Reset();

private:
    void Make();

    std::shared_ptr<Gpgs::ISocialGpgs> socialGpgs;
    std::shared_ptr<Gpgs::ILocalUserGpgs> localUserGpgs;
    std::shared_ptr<Gpgs::ISavedGamesGpgs> savedGamesGpgs;
};

}  // namespace Modules::General::GooglePlayGameServices
