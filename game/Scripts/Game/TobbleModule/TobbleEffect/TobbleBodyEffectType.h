/*
 * Tells body effects apart, as when the character stops one by type.
 */
#pragma once

namespace Game::TobbleModule::TobbleEffect {

enum class TobbleBodyEffectType {
    Electroshock = 0,
    Skinning = 1,
    ElectroshockContinuous = 2,
    ElectroshockMarsRover = 3,
};

}  // namespace Game::TobbleModule::TobbleEffect
