#include "game/Scripts/Game/GameServices/GameServicesHub.h"

#include "game/Scripts/Basement/State/GameState.h"

namespace Game::GameServices {

namespace {

std::unique_ptr<GameServicesHub>& Holder() {
    static std::unique_ptr<GameServicesHub> hub;
    return hub;
}

}  // namespace

// The singletons of the hub's own container are registered here, in their fixed order, as each
// service class is built; only the speech service is ever resolved from it.
GameServicesHub::GameServicesHub() = default;

GameServicesHub& GameServicesHub::Instance() {
    auto& hub = Holder();
    if (!hub) {
        hub.reset(new GameServicesHub());
    }
    return *hub;
}

std::vector<std::function<void()>>& GameServicesHub::Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

void GameServicesHub::Reset() {
    for (const auto& reset : Resets()) {
        reset();
    }
    Holder().reset();
}

}  // namespace Game::GameServices

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Game::GameServices::GameServicesHub::Reset);

}  // namespace
