#pragma once

#include <optional>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveItem.h"

namespace Game::Weapons::Typical {

// A detonator: collects the explosives its spawner makes (AddItem) and, when activated, sets them off
// one after another `timer` seconds apart (scaled time, on the frame's update), removes what is left
// of them after the last wait, then raises endExplosion and destroys its spawner.
class WeaponExplosiveWaitActivator final : public engine::ComponentT<WeaponExplosiveWaitActivator> {
public:
    float timer = 0.5f;
    engine::Ref<::Common::Destroyer::CommonSceneObjectDestroyer> spawnerDestroyer;
    engine::Event<> firstAdded;
    engine::Event<> activated;
    engine::Event<> endExplosion;
    std::vector<engine::Ref<WeaponExplosiveItem>> list;

    WeaponExplosiveWaitActivator() = default;
    WeaponExplosiveWaitActivator(const WeaponExplosiveWaitActivator& other)
        : engine::ComponentT<WeaponExplosiveWaitActivator>(other),
          timer(other.timer),
          spawnerDestroyer(other.spawnerDestroyer) {}

    void Start() override;
    void OnDestroy() override;

    void AddItem(engine::GameObject* sceneObject);
    void Activate();

    void ListRefs(engine::RefVisitor& refs) override;

private:
    static engine::Task<> Detonate(engine::Ref<WeaponExplosiveWaitActivator> self,
                                   std::vector<engine::Ref<WeaponExplosiveItem>> items, float seconds,
                                   engine::CancellationToken token);
    void EndCheck();

    std::optional<engine::CancellationTokenSource> activateListToken;
};

}  // namespace Game::Weapons::Typical
