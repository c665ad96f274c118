#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Game::TobbleModule {

// The character's blood emitter; emission comes with the blood.
class TobbleBloodParticles : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {};

}  // namespace Game::TobbleModule
