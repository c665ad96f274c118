#include "game/Scripts/Game/GameServices/GameServicesHub.h"

#include <utility>

#include "game/Scripts/Basement/State/GameState.h"

namespace Game::GameServices {

namespace {

std::unique_ptr<GameServicesHub>& Holder() {
    static std::unique_ptr<GameServicesHub> hub;
    return hub;
}

}  // namespace

// Only the speech service is ever resolved from the hub's container; the user-interface service and
// the cooldown manager the game uses are the ones the start-up queue registered.
GameServicesHub::GameServicesHub() {
    for (const auto& registration : OwnRegistrations()) {
        if (registration) {
            registration(serviceContainer);
        }
    }
}

std::vector<GameServicesHub::OwnRegistration>& GameServicesHub::OwnRegistrations() {
    static std::vector<OwnRegistration> registrations(3);
    return registrations;
}

GameServicesHub::OwnSingleton::OwnSingleton(OwnSingletonOrder order, OwnRegistration registration) {
    OwnRegistrations()[static_cast<std::size_t>(order)] = std::move(registration);
}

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
