/*
 * Applies a marker's muscle settings to the character through its muscle controller, and does
 * nothing when there is no controller.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleMuscleMarker.h"

#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleController.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

void TobbleMuscleMarker::Activate(Tobble& tobble) {
    TobbleMuscleController* muscles = tobble.MuscleController();
    if (muscles == nullptr) {
        return;
    }
    // Runs once, before the tweens and even when musclesSettings is empty.
    muscles->ActivePin(activate);
    for (const TobbleMusclesSettings& settings : musclesSettings) {
        // The duration and the activate flag are shared by the entries; the parts and the three
        // target weights come from each entry.
        muscles->TweenMuscles(settings.partTypes, activationDuration, settings.targetMapWeight,
                              settings.targetPinWeight, settings.targetMuscleWeight, activate);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
