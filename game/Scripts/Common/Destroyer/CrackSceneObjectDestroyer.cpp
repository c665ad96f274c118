/*
 * Breaks an object when a contact passes one of its rules or when its timer runs out.
 * CollisionEnter2D tests the first contact against every rule and calls Crack, which runs effect,
 * sound and launchers before the base's destruction; the timer armed in Start skips those and
 * destroys directly.
 */
#include "game/Scripts/Common/Destroyer/CrackSceneObjectDestroyer.h"

#include "engine/async/Tweens.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Common::Destroyer {

void CrackSceneObjectDestroyer::Start() {
    if (autoDestroyAfterDelay) {
        destroyTween = engine::Tweens::DelayedCall(
            delay, [this] { ImmediatelyDestroyObject(); }, true);
    }
}

void CrackSceneObjectDestroyer::OnDestroy() {
    // The delayed call holds this component: it must not outlive it.
    KillDestroyTween();
    crackLaunchers.DropAll();
    BaseSceneObjectDestroyer::OnDestroy();
}

void CrackSceneObjectDestroyer::CollisionEnter2D(const engine::Collision2D& collision) {
    // GetContact(0) needs at least one contact point, so an empty collision ends here.
    if (collision.ContactCount() == 0) {
        return;
    }
    const engine::ContactPoint2D& contact = collision.GetContact(0);
    // The contact's collider is the other side (docs/physics2d.md).
    const engine::Collider2D* other = contact.collider.Get();
    if (other == nullptr) {
        return;
    }
    const int layer = other->GetGameObject().Layer();
    // Squares are compared to spare a square root: with a force of 5, speed 6 gives 36 > 25 and
    // cracks, while speed 5 gives 25 and does not.
    const float speedSquared = contact.relativeVelocity.SqrMagnitude();
    for (const DestroyOnCollisionSettings& settings : destroySettings) {
        if (settings.DestroyMask().Contains(layer) &&
            speedSquared > settings.DestroyForce() * settings.DestroyForce()) {
            Crack();
        }
    }
}

void CrackSceneObjectDestroyer::Crack() {
    if (autoDestroyAfterDelay) {
        // Stopped first, so the timer cannot ask for the destruction a second time after this
        // crack.
        KillDestroyTween();
    }
    if (crackEffectTemplate) {
        ShowCrackEffect();
    }
    if (crackSound != nullptr) {
        if (auto soundManager = Game::GameServices::GameServicesHub::SoundManager()) {
            if (Common::Sound::MixerController* effects = soundManager->SfxMixerController()) {
                effects->PlayOneSound2D(crackSound, 1.0f);
            }
        }
    }
    crackLaunchers.LaunchAll(false);
    ImmediatelyDestroyObject();
}

void CrackSceneObjectDestroyer::ShowCrackEffect() {
    // The effect appears at this object's x and y but at the configured depth, whatever the
    // object's own z.
    const engine::Vector3 own = GetTransform().Position();
    engine::Object::Instantiate(crackEffectTemplate.Get(),
                                engine::Vector3(own.x, own.y, crackEffectZPosition),
                                engine::Quaternion::Identity());
}

void CrackSceneObjectDestroyer::KillDestroyTween() {
    if (destroyTween) {
        destroyTween->Kill();
        // Emptying the field lets a repeated call pass without effect, as when OnDestroy follows
        // Crack.
        destroyTween.reset();
    }
}

void CrackSceneObjectDestroyer::ListRefs(engine::RefVisitor& refs) {
    BaseSceneObjectDestroyer::ListRefs(refs);
    refs(crackEffectTemplate);
    crackLaunchers.ListRefs(refs);
}

}  // namespace Common::Destroyer
