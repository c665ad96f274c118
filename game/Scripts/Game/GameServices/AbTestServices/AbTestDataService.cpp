/*
 * Fetches the game's A/B record from the A/B service during start-up and reports completion
 * whether or not it got one.
 */
#include "game/Scripts/Game/GameServices/AbTestServices/AbTestDataService.h"

#include <exception>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace Game::GameServices::AbTestServices {

void AbTestDataService::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>) {
    auto abTestService = Modules::General::Services::AbTestService();
    if (!abTestService) {
        engine::Log::Warning("[AbTestDataService] no IAbTestService: InGameAbTestData stays empty");
    } else {
        try {
            // If this throws, the assignment never happens and the record keeps its previous
            // value, null at first.
            inGameAbTestData = abTestService->GetTestData<InGameAbTestData>();
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("[AbTestDataService] InGameAbTestData stays empty: ") +
                                 error.what());
        }
    }
    // Reached on all the paths above, so a failed fetch is reported as completion and not through
    // the error callback.
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

}  // namespace Game::GameServices::AbTestServices
