/*
 * Applies a marker's list of flag settings to a character in list order, so for a repeated flag
 * the last entry wins.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFlagsMarker.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

void TobbleFlagsMarker::Activate(Tobble& tobble) {
    for (const FlagSet& entry : Flags) {
        switch (entry.Flag) {
            case TobbleFlags::EnableAdditionalGravity:
                tobble.EnableAdditionalGravity(entry.Enable);
                break;
            // Accepted without action; listing them keeps them out of the error log below.
            case TobbleFlags::EnableReturnForces:
            case TobbleFlags::EnableReturnTorques:
                break;
            default:
                // An unknown value is logged by number and the remaining entries are still
                // applied.
                engine::Log::Error(engine::Format("Unknown TobbleFlagsMarker.TobbleFlags [{0}]",
                                                  static_cast<int>(entry.Flag)));
                break;
        }
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
