/*
 * Lights the bones of one part and keeps them blinking. PlayEffect starts the endless Blink
 * routine and DeInit stops it, while Hide and Show switch the mark's whole object.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockEffectMark.h"

#include "engine/async/Routine.h"
#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"

namespace Game::TobbleModule::TobbleEffect {

void TobbleBodyElectroshockEffectMark::PlayEffect() {
    for (auto& bone : boneSpriteObjects) {
        if (bone) {
            bone->SetActive(true);
        }
    }
    engine::Routines::Start(this, Blink());
}

engine::Routine TobbleBodyElectroshockEffectMark::Blink() {
    // PlayEffect has just lit the bones, so the first pass of the loop, a frame later, turns them
    // off; the next pass, about 0.1 s after that, lights them again.
    co_await engine::WaitForNextFrame{};
    if (electroshockVFXObject) {
        electroshockVFXObject->SetActive(true);
    }
    while (true) {
        for (auto& bone : boneSpriteObjects) {
            if (bone) {
                bone->SetActive(!bone->ActiveSelf());
            }
        }
        co_await engine::WaitForSeconds(boneFlashInterval);
    }
}

void TobbleBodyElectroshockEffectMark::DeInit() {
    if (electroshockVFXObject) {
        electroshockVFXObject->SetActive(false);
    }
    // Blink never returns by itself, so it has to be stopped here.
    engine::Routines::StopAll(this);
}

void TobbleBodyElectroshockEffectMark::Hide() {
    GetGameObject().SetActive(false);
}

void TobbleBodyElectroshockEffectMark::Show() {
    GetGameObject().SetActive(true);
}

void TobbleBodyElectroshockEffectMark::SetSmokeActive(bool active) {
    if (smokeEffectObject) {
        smokeEffectObject->SetActive(active);
    }
}

}  // namespace Game::TobbleModule::TobbleEffect
