/*
 * Tells weapons which mark delta limits apply at this receiver's position and whether a given
 * point is free for a mark.
 */
#include "game/Scripts/Game/DamageReceiver/BoxDamageReceiver.h"

namespace Game::DamageReceiver {

Weapons::MinMaxValue BoxDamageReceiver::BoxDamageMarkDeltaLimits() const {
    if (config == nullptr) {
        return {};
    }
    return config->GetMarkDeltaLimits(GetTransform().Position());
}

bool BoxDamageReceiver::CanSetMarkToPoint(const engine::Vector3& point) const {
    const engine::Vector2 flat(point.x, point.y);
    for (const auto& handle : exclusionZones) {
        const engine::Collider2D* zone = handle.Get();
        // An empty handle blocks nothing; one overlapping zone is enough to refuse the point.
        if (zone != nullptr && zone->OverlapPoint(flat)) {
            return false;
        }
    }
    return true;
}

}  // namespace Game::DamageReceiver
