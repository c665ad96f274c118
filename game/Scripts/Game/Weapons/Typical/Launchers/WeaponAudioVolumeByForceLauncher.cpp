/*
 * Replaces the base class's fixed volume with one worked out from the body's speed at the moment
 * of playing.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioVolumeByForceLauncher.h"

#include <algorithm>

#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

void WeaponAudioVolumeByForceLauncher::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    const float speed = rigidbody ? rigidbody->Velocity().Magnitude() : 0.0f;
    float clipVolume = 0.0f;
    // With limits 2 and 6, a speed of 5 gives (5 - 2) / 4 = 0.75. The other branch keeps equal
    // limits from dividing by zero.
    if (maxHitForce > minHitForce) {
        clipVolume = std::clamp((speed - minHitForce) / (maxHitForce - minHitForce), 0.0f, 1.0f);
    } else {
        clipVolume = speed >= maxHitForce ? 1.0f : 0.0f;
    }
    PlayClip(clip, clipVolume);
}

void WeaponAudioVolumeByForceLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(rigidbody);
}

}  // namespace Game::Weapons::Typical::Launchers
