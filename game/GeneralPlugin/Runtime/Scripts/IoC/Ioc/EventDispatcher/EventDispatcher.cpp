/*
 * Keeps the process-wide aggregator behind one accessor and registers Reset with the game state,
 * so that subscriptions go when the services stage is cleared.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"

#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::Ioc {

namespace {

std::unique_ptr<EventAggregator>& Holder() {
    // Built on first use, so other files' static initialisers can already reach it.
    static std::unique_ptr<EventAggregator> aggregator = std::make_unique<EventAggregator>();
    return aggregator;
}

}  // namespace

EventAggregator& EventDispatcher::Aggregator() {
    return *Holder();
}

void EventDispatcher::Reset() {
    // Destroys the old aggregator, so a reference taken from Aggregator() must not be kept across
    // this call.
    Holder() = std::make_unique<EventAggregator>();
}

}  // namespace Modules::General::Ioc

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::Ioc::EventDispatcher::Reset);

}  // namespace
