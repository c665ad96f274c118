/*
 * Owns the single Updater and hands each of its four passes to the matching participant list.
 * Instance builds it on first use, and ResetInstance, also entered for the Services stage of the
 * game state, destroys it. A reference from Instance must therefore not be kept across a reset.
 */
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

#include "game/Scripts/Basement/State/GameState.h"

namespace Common::UpdaterSystem {

namespace {

// A function-local static is built on the first call, so it works whatever the order of static
// initialisers.
std::unique_ptr<Updater>& Holder() {
    static std::unique_ptr<Updater> instance;
    return instance;
}

}  // namespace

Updater& Updater::Instance() {
    auto& instance = Holder();
    if (!instance) {
        instance = std::make_unique<Updater>();
    }
    return *instance;
}

void Updater::ResetInstance() {
    Holder().reset();
}

void Updater::CustomUpdate(float deltaTime) {
    // Participants run in the order they registered.
    onUpdate.Pass([deltaTime](IUpdatable& target) { target.CustomUpdate(deltaTime); });
}

void Updater::CustomFixedUpdate(float fixedDeltaTime) {
    onFixedUpdate.Pass(
        [fixedDeltaTime](IFixedUpdatable& target) { target.CustomFixedUpdate(fixedDeltaTime); });
}

void Updater::CustomLateUpdate(float deltaTime) {
    onLateUpdate.Pass([deltaTime](ILateUpdatable& target) { target.CustomLateUpdate(deltaTime); });
}

void Updater::CustomSecondUpdate() {
    onSecondUpdate.Pass([](ISecondUpdatable& target) { target.CustomSecondUpdate(); });
}

}  // namespace Common::UpdaterSystem

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Common::UpdaterSystem::Updater::ResetInstance);

}  // namespace
