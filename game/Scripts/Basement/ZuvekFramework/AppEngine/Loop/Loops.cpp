/*
 * Creates the game's loops in the registry and records their ids under fixed names.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"

namespace Basement::ZuvekFramework::AppEngine {

void Loops::Init() {
    // The registry numbers loops by creation order, so these calls must keep their sequence, and
    // UPDATE is 2 only if the registry was empty beforehand.
    TIMER = EngineLoopManager::AddNewEngineLoop();
    FIXED_UPDATE = EngineLoopManager::AddNewEngineLoop();
    UPDATE = EngineLoopManager::AddNewEngineLoop();
    LATE_UPDATE = EngineLoopManager::AddNewEngineLoop();
    LEGACY_GUI = EngineLoopManager::AddNewEngineLoop();
}

void Loops::Reset() {
    // With every id at 0, the names cannot be told apart until Init runs again.
    TIMER = FIXED_UPDATE = UPDATE = LATE_UPDATE = LEGACY_GUI = 0;
}

}  // namespace Basement::ZuvekFramework::AppEngine

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Loops,
                                           &Basement::ZuvekFramework::AppEngine::Loops::Reset);

}  // namespace
