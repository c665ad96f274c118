#pragma once

namespace Game::TobbleModule {

// How much blood one emission spawns: the value is the number of particle systems.
enum class TobbleBloodType { None = 0, Small = 2, Medium = 5, Big = 10 };

}  // namespace Game::TobbleModule
