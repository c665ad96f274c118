#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::Weapons::Misc {

// A beam drawn by a line renderer from its transform along one of its axes (against it unless
// isInverseDirection) up to maxLength or the first obstacle on mask. Every frame it touches a live
// part of the character, the character takes the record's plain damage, with the beam as source: the
// weapon id of its own object and the last hit point. Stepped by the Updater's frame pass.
class WeaponDamagingLineRenderer final : public engine::ComponentT<WeaponDamagingLineRenderer>,
                                         public Common::UpdaterSystem::IUpdatable,
                                         public DamageReceiver::IDamageSource {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    enum class DirectionType { Up = 0, Right = 1, Forward = 2 };

    WeaponDamagingLineRenderer() = default;
    // Settings are copied; the hit point and id are not.
    WeaponDamagingLineRenderer(const WeaponDamagingLineRenderer& other);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void CustomUpdate(float deltaTime) override;

    const std::string& Id() const override;
    engine::Vector2 GetDamagePos() const override { return damagePos; }

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(line, contactPositionObject);
    }

    std::shared_ptr<WeaponConfig> weaponConfig;
    engine::LayerMask mask;
    engine::Ref<engine::LineRenderer> line;
    bool isInverseDirection = false;
    float maxLength = 25.0f;
    DirectionType directionType = DirectionType::Up;
    engine::Ref<engine::GameObject> contactPositionObject;
    engine::Vector2 contactPositionObjectOffset;

private:
    // The beam's direction in the world (x, y of the chosen axis times the multiplier).
    engine::Vector2 Direction() const;
    // Sets the line's second point to the world point, in the line's own space.
    void SetEnd(const engine::Vector2& worldEnd);

    int invertionMultiplier = -1;
    engine::Vector2 damagePos;
    mutable std::string id;
};

}  // namespace Game::Weapons::Misc
