#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverConfig.h"
#include "game/Scripts/Game/Weapons/MinMaxValue.h"

namespace Game::DamageReceiver {

// One side of the arena box (ground, a wall, the roof): where the weapons' box damagers may put
// their marks on it. It takes no damage itself.
class BoxDamageReceiver : public engine::ComponentT<BoxDamageReceiver> {
public:
    using Config = BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverConfig;

    bool canReceiveDamage = false;
    // No mark may go where one of these overlaps.
    std::vector<engine::Ref<engine::Collider2D>> exclusionZones;
    // Masked marks are placed under it.
    engine::Ref<engine::Transform> maskRoot;
    std::shared_ptr<Config> config;

    // canReceiveDamage and a side config is set.
    bool CanReceiveDamage() const { return canReceiveDamage && config != nullptr; }
    // The side config's limits for this receiver's world position (zero without a config).
    Weapons::MinMaxValue BoxDamageMarkDeltaLimits() const;
    // Degrees (0 without a config).
    float GetRotationAngle() const { return config != nullptr ? config->GetRotationAngle() : 0.0f; }
    engine::Transform* GetMaskRoot() const { return maskRoot.Get(); }
    // True when no exclusion zone overlaps the point's (x, y); true for an empty list.
    bool CanSetMarkToPoint(const engine::Vector3& point) const;

protected:
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(exclusionZones);
        refs(maskRoot);
    }
};

}  // namespace Game::DamageReceiver
