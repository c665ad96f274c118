/*
 * Owns the engine loops and finds them by id. Access goes through one static list, which the loop
 * driver reaches with Execute and the game-state reset empties. An id stays valid from the loop's
 * creation until Reset.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"

#include "engine/base/Exceptions.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoop.h"

namespace Basement::ZuvekFramework::AppEngine {

std::vector<std::unique_ptr<EngineLoop>>& EngineLoopManager::Loops() {
    // Built on first use, so it does not depend on the order in which static objects in other
    // files are initialized.
    static std::vector<std::unique_ptr<EngineLoop>> loops;
    return loops;
}

int EngineLoopManager::AddNewEngineLoop() {
    auto& loops = Loops();
    // The size before the append is the new index: the first loop gets 0, the sixth gets 5.
    const int id = static_cast<int>(loops.size());
    // Held by pointer, so references from GetEngineLoop stay good when the vector grows.
    loops.push_back(std::make_unique<EngineLoop>(id));
    return id;
}

EngineLoop& EngineLoopManager::GetEngineLoop(int loopType) {
    auto& loops = Loops();
    if (loopType < 0 || loopType >= static_cast<int>(loops.size())) {
        throw engine::ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return *loops[static_cast<std::size_t>(loopType)];
}

int EngineLoopManager::LoopsCount() {
    return static_cast<int>(Loops().size());
}

void EngineLoopManager::Execute(int loopType) {
    GetEngineLoop(loopType).CallAllBehavioursActions();
}

void EngineLoopManager::Refresh() {
    for (auto& loop : Loops()) {
        loop->Refresh();
    }
}

void EngineLoopManager::Reset() {
    // Destroys the loops, so references obtained earlier are dead; ids start again from 0.
    Loops().clear();
}

}  // namespace Basement::ZuvekFramework::AppEngine

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Loops,
                                           &Basement::ZuvekFramework::AppEngine::EngineLoopManager::Reset);

}  // namespace
