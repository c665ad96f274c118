/*
 * Pauses a scene by asking the registered sound contract to switch sound and voice off, then sets
 * the time scale to zero even when no sound manager answered.
 */
#include "game/Scripts/Game/Scenes/SceneBaseView.h"

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/GameServices/ServiceContract.h"
#include "game/Scripts/Game/Scenes/IPauseSound.h"

namespace Game::Scenes {

void SceneBaseView::SetPause() {
    IPauseSound* sound = GameServices::ServiceContract<IPauseSound>::Get();
    if (sound == nullptr || !sound->SwitchSoundAndVoiceOff()) {
        engine::Log::Warning(
            "[SceneBaseView] pause: SoundManager is not registered; the sound switches stay");
    }
    engine::Time::SetTimeScale(0.0f);
}

}  // namespace Game::Scenes
