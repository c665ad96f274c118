/*
 * Switches the body to ragdoll on entry and adds no exit step or transition rule of its own.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateForcedLay.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateForcedLay::OnEnter(TobbleStates /*from*/) {
    RagdollOn(true);
}

}  // namespace Game::TobbleModule::FSM
