#include "game/Scripts/Game/Scenes/SceneBaseView.h"

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::Scenes {

void SceneBaseView::SetPause() {
    if (const auto soundManager = GameServices::GameServicesHub::SoundManager()) {
        soundManager->SetSoundEnabled(false);
        soundManager->SetVoiceEnabled(false);
    } else {
        engine::Log::Warning(
            "[SceneBaseView] pause: SoundManager is not registered; the sound switches stay");
    }
    engine::Time::SetTimeScale(0.0f);
}

}  // namespace Game::Scenes
