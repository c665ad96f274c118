#pragma once

#include <string>

namespace Game::TobbleModule {

// The bare-finger weapon: what the player holds when no weapon object is in hand.
class TobbleFingerWeapon {
public:
    TobbleFingerWeapon() = default;
    virtual ~TobbleFingerWeapon() = default;

    const std::string& Id() const { return id; }

private:
    std::string id = "Finger";
};

}  // namespace Game::TobbleModule
