#pragma once

namespace Game::GameServices {

// How a library reaches a service of a library above it without linking that library (the game's
// libraries depend downwards only, docs/game-services.md): the lower library declares the few calls
// it needs as an interface, the contract; the service's own .cpp provides an implementation at
// start-up, which answers through the hub as the service's getter does. While no provider is linked
// into the program (the service's library is not part of it), Get answers nothing, as the hub does
// for a service nobody registered. The provider is fixed at start-up and never changes afterwards.
template <class Contract>
class ServiceContract {
public:
    // nullptr while no provider is linked in.
    static Contract* Get() noexcept { return Provided(); }

    // Called once, by the providing library's start-up (a namespace-scope initialiser in its .cpp).
    static bool Provide(Contract& implementation) noexcept {
        Provided() = &implementation;
        return true;
    }

private:
    static Contract*& Provided() noexcept {
        static Contract* provided = nullptr;
        return provided;
    }
};

}  // namespace Game::GameServices
