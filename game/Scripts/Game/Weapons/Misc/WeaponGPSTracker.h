#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

namespace Game::Weapons::Misc {

// Shows a marker at the arena's edge, `MarkerOffset` inside, while its object is out of the arena,
// turned towards where it went (180 above, 0 below, 90 right, 270 left). The marker is made when
// the tracker is, and goes with it. Stepped by the Updater registry's frame pass.
class WeaponGPSTracker final : public engine::ComponentT<WeaponGPSTracker>,
                               public ::Common::UpdaterSystem::IUpdatable {
public:
    WeaponGPSTracker() = default;
    WeaponGPSTracker(const WeaponGPSTracker& other)
        : engine::ComponentT<WeaponGPSTracker>(other),
          MarkerTemplate(other.MarkerTemplate),
          OutOfSceneOffset(other.OutOfSceneOffset),
          MarkerOffset(other.MarkerOffset) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CustomUpdate(float deltaTime) override;

    engine::AssetRef<engine::GameObject> MarkerTemplate;
    float OutOfSceneOffset = 2.0f;
    float MarkerOffset = 0.5f;
    engine::Ref<engine::GameObject> marker;
    float prevZAngle = 0.0f;
};

}  // namespace Game::Weapons::Misc
