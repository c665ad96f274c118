#pragma once

#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::GameServices {

// A rule beside the hub's (GameServicesHub.h) for the outward calls of windows (sounds, offers, the
// store, ads, consent): the object registered under T in the service locator, else T's own shipped
// behaviour (one T made here on first need; never empty). The class T answers as the game does, and
// a test replaces it by registering a stand-in derived from T under T. A registered one is kept in
// a hub slot as Standard keeps it, so GameServicesHub::Reset (the game's forgetting) drops it.
template <class T>
T& RegisteredOrShipped() {
    static GameServicesHub::Slot<T> registered;
    if (GameServicesHub::Standard(registered)) {
        return *registered.value;
    }
    static T shipped;
    return shipped;
}

}  // namespace Game::GameServices
