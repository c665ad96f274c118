/*
 * Holds the arena state that the rest of the game reaches through IArenasService: the current
 * arena and its record, the running effect and music, the emitter counts and the trash bin's lock
 * and target. The arena methods change that state, while the trash bin values are only stored here
 * for others to read. The getters outside the interface expose the current records directly.
 */
#pragma once

#include <map>
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/Arenas/Arena.h"
#include "game/Scripts/Game/Arenas/ArenasDataContainer.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"

namespace Common::Sound {
class MixerController;
}

namespace Game::GameServices::ArenasServices {

// Instantiates the chosen arena under the scene's environment root, scales it to the screen, and
// runs the arena-wide extras: one particle effect, one music loop and the ambient loops (each kind
// plays while at least one emitter of it is registered). Sounds go to the effects mixer.
class ArenasService : public IArenasService, public Modules::General::Abstraction::IInitializableService {
public:
    using ArenaConfig = BusinessLogic::Descriptions::EnvironmentDescriptions::ArenaConfig;

    // Registered under the interface, so lookups ask for IArenasService and not for this class.
    // The number is the place in the start-up order, ahead of AccelerationService at 103 and the
    // analytics service at 999.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return {102, Modules::General::Ioc::TypeOf<IArenasService>()};
    }

    ArenasService() = default;
    ~ArenasService() override;

    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;

    // Points into this object, so it must not be used after the service is gone.
    engine::Event<>* OnArenaSetted() override { return &onArenaSetted; }
    int CurrentArenaId() const override { return currentArenaId; }
    bool IsTrashBinLocked() const override { return isTrashBinLocked; }
    void SetIsTrashBinLocked(bool locked) override { isTrashBinLocked = locked; }
    void SetupArena(int id) override;
    void StartArenaFX(const Arenas::ArenaParticleEffect& effect) override;
    void StopArenaFX() override;
    void StartArenaMusic(const Arenas::ArenaMusic& music) override;
    void StopArenaMusic() override;
    void MuteArenaMusic() override;
    void UnMuteArenaMusic() override;
    void RegisterSoundEmitter(Arenas::ArenaSoundType type) override;
    void UnregisterSoundEmitter(Arenas::ArenaSoundType type) override;
    void MuteAllArenaSounds() override;
    void UnMuteAllArenaSounds() override;
    void FadeBackground(float start, float end, float seconds) override;
    // Null until a target has been set.
    engine::Transform* TrashBinTargetTransform() const override { return trashBinTargetTransform.Get(); }
    void SetTrashBinTargetTransform(engine::Transform* target) override { trashBinTargetTransform = target; }
    std::shared_ptr<::Common::Camera::ICameraShake> CreateCameraShake() override;

    // The weapon switcher's announcement, before the old weapon goes and the new one is made.
    void OnWeaponSwitch(engine::GameObject* oldWeapon, const engine::GameObject* newTemplate);

    // For tests and for callers that bring their own records.
    void SetArenasDataContainer(std::shared_ptr<Arenas::ArenasDataContainer> container) {
        // The standing arena and its record are left alone, and the new records take effect at the
        // next SetupArena. A later InitializeService replaces them if a configs service is
        // registered.
        arenasDataContainer = std::move(container);
    }
    // Null before the first SetupArena, and also after one whose template was missing or had no
    // Arena component.
    Arenas::Arena* CurrentArena() const { return currentArena.Get(); }
    const Arenas::ArenaParticleEffect& CurrentParticleEffect() const { return currentParticleEffect; }
    const Arenas::ArenaMusic& CurrentArenaMusic() const { return currentArenaMusic; }
    int EmitterCount(Arenas::ArenaSoundType type) const;

private:
    static Common::Sound::MixerController* Sfx();

    engine::Event<> onArenaSetted;
    // Record of the arena set up last, which also gives StartArenaFX the effect's position. Shared
    // ownership keeps it alive if the container is replaced.
    std::shared_ptr<ArenaConfig> config;
    std::shared_ptr<Arenas::ArenasDataContainer> arenasDataContainer;
    // Type None means that no effect counts as current. The object template may outlast a stop, so
    // the type is the field to test.
    Arenas::ArenaParticleEffect currentParticleEffect;
    // An empty key means that there is no loop to stop or mute.
    Arenas::ArenaMusic currentArenaMusic;
    engine::Ref<Arenas::Arena> currentArena;
    // An entry exists only while its count is at least 1, so the presence of a type alone says
    // that its loop is wanted.
    std::map<Arenas::ArenaSoundType, int> arenaSoundEmitters;
    // Also 0 before the first SetupArena, so the value alone does not show that an arena was set
    // up.
    int currentArenaId = 0;
    bool isTrashBinLocked = false;
    engine::Ref<engine::Transform> trashBinTargetTransform;
    // True once the weapon switch handler has been added. It guards against adding it twice and
    // tells the destructor to remove it.
    bool listensToSwitcher = false;
};

}  // namespace Game::GameServices::ArenasServices

ENGINE_REGISTER_TYPE(Game::GameServices::ArenasServices::ArenasService, "Game.GameServices.ArenasServices",
                     "ArenasService", Game::GameServices::ArenasServices::IArenasService,
                     Modules::General::Abstraction::IInitializableService);
