#pragma once

namespace Game::TobbleModule {

// How many buoyancy sources carry the character.
class TobbleWeaponSwimmingController {
public:
    int Count() const { return count; }
    void Add() { ++count; }
    void Remove() { count = count > 0 ? count - 1 : 0; }

private:
    int count = 0;
};

}  // namespace Game::TobbleModule
