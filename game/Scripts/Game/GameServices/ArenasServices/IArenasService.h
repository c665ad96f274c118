#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/Scripts/Game/Arenas/ArenaTypes.h"

namespace engine {
class Transform;
}
namespace Common::Camera {
class ICameraShake;
}

namespace Game::GameServices::ArenasServices {

// The arenas: which one the bout runs in, and the arena-wide extras weapons switch on (a particle
// effect, a music loop, ambient loops counted per kind of emitter).
class IArenasService {
public:
    virtual ~IArenasService() = default;

    // Raised at the end of every SetupArena.
    virtual engine::Event<>* OnArenaSetted() { return nullptr; }
    // The index of the current arena in the arenas list.
    virtual int CurrentArenaId() const = 0;
    virtual bool IsTrashBinLocked() const { return false; }
    virtual void SetIsTrashBinLocked(bool) {}
    virtual void SetupArena(int) {}
    virtual void StartArenaFX(const Arenas::ArenaParticleEffect&) {}
    virtual void StopArenaFX() {}
    virtual void StartArenaMusic(const Arenas::ArenaMusic&) {}
    virtual void StopArenaMusic() {}
    virtual void MuteArenaMusic() {}
    virtual void UnMuteArenaMusic() {}
    virtual void RegisterSoundEmitter(Arenas::ArenaSoundType) {}
    virtual void UnregisterSoundEmitter(Arenas::ArenaSoundType) {}
    virtual void MuteAllArenaSounds() {}
    virtual void UnMuteAllArenaSounds() {}
    // Fades the arena's dark background sprite from start (-1: as it is) to end alpha over the seconds;
    // nothing without an arena.
    virtual void FadeBackground(float /*start*/, float /*end*/, float /*seconds*/) {}
    // The transform discarded weapon objects fly to; nullptr while no arena is loaded.
    virtual engine::Transform* TrashBinTargetTransform() const { return nullptr; }
    virtual void SetTrashBinTargetTransform(engine::Transform*) {}
    // A new shake of the main camera for its caller to own; none without a camera.
    virtual std::shared_ptr<::Common::Camera::ICameraShake> CreateCameraShake() { return nullptr; }
};

}  // namespace Game::GameServices::ArenasServices

ENGINE_REGISTER_TYPE(Game::GameServices::ArenasServices::IArenasService, "Game.GameServices.ArenasServices",
                     "IArenasService");
