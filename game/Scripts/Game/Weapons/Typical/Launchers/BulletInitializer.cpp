/*
 * Readies pooled bullets and bullet cases for another use. TakeFromPool takes an object for a
 * template and runs Init on it, which resets the body, places the root at the launch point,
 * rebinds the pool and the damage part, and then pushes the body. Explosive parts are bound by a
 * separate call, InitializeExplosives. A case gets its own reset, a push and a tween that fades it
 * out.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletInitializer.h"

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/IWeaponExplosiveItem.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"

namespace Game::Weapons::Typical::Launchers {

void BulletInitializer::Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& config,
                             const std::shared_ptr<Modules::General::HelperClasses::Pool>& pool,
                             const engine::Transform& launchTransform, const engine::Vector3& eulerAngles) {
    if (engine::Rigidbody2D* body = bulletBody.Get()) {
        // The body may sit below the root and have moved away from it in flight, so its local pose
        // is zeroed before the root is placed.
        engine::Transform& bodyTransform = body->GetTransform();
        bodyTransform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        bodyTransform.SetLocalRotation(engine::Quaternion::Identity());
        // A bullet taken again must not carry the speed it came back with into the next push.
        body->SetVelocity(engine::Vector2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }
    engine::Transform& root = GetTransform();
    root.SetPosition(launchTransform.Position());
    root.SetRotation(engine::Quaternion::Euler(eulerAngles));
    if (Common::Destroyer::WeaponBulletDestroyer* destroyer = bulletDestroyer.Get()) {
        destroyer->Init(pool);
    }
    if (WeaponPhysDamageItem* damage = bulletPhysDamageItemComponent.Get()) {
        damage->Initialize(weaponItem, config);
    }
    if (engine::SpriteRenderer* sprite = rend.Get()) {
        sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    if (Controls::Physics::WeaponRigidBodyImpulse* push = bulletRigidBodyImpulseComponent.Get()) {
        push->Activate();
    }
    // Cleared after the move, or a reused trail could draw a streak from the bullet's last
    // position to the launch point.
    for (const auto& trail : trailRenderers) {
        if (engine::TrailRenderer* live = trail.Get()) {
            live->Clear();
        }
    }
}

engine::Vector3 BulletInitializer::LaunchAngles(const engine::Transform& point, bool isRevert) {
    engine::Vector3 angles = point.EulerAngles();
    // A mirrored gun faces the other way, so the angle is turned by half a circle: z 30 becomes
    // 210.
    if (isRevert) {
        angles.z += 180.0f;
    }
    return angles;
}

// Init doesn't do this, so a caller that launches explosive bullets has to call it as well.
// Explosives that don't implement IWeaponItemInitializable are passed over.
void BulletInitializer::InitializeExplosives(engine::GameObject& bullet, WeaponItem* weaponItem,
                                             const std::shared_ptr<WeaponConfig>& config) {
    using DamageReceiver::WeaponDamageReceivers::IWeaponExplosiveItem;
    for (IWeaponExplosiveItem* explosive : bullet.GetComponentsInChildren<IWeaponExplosiveItem>(true)) {
        if (auto* bindable = dynamic_cast<IWeaponItemInitializable*>(explosive)) {
            bindable->Initialize(weaponItem, config);
        }
    }
}

engine::GameObject* BulletInitializer::TakeFromPool(
    const std::shared_ptr<Modules::General::HelperClasses::Pool>& pool,
    const engine::GameObject& bulletTemplate, WeaponItem* weaponItem,
    const std::shared_ptr<WeaponConfig>& config, const engine::Transform& launchTransform,
    const engine::Vector3& eulerAngles) {
    engine::GameObject* bullet = pool->TakeSceneObject(&bulletTemplate);
    if (bullet == nullptr) {
        return nullptr;
    }
    auto* initializer = bullet->GetComponent<BulletInitializer>();
    if (initializer == nullptr) {
        engine::Log::Error("[BulletInitializer] the pooled bullet " + bulletTemplate.Name() +
                           " has no BulletInitializer; nothing is launched");
        // Handed back at once, or the object would stay taken from the pool while the caller gets
        // only nullptr.
        pool->Restore(bullet);
        return nullptr;
    }
    initializer->Init(weaponItem, config, pool, launchTransform, eulerAngles);
    return bullet;
}

void BulletInitializer::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(bulletBody);
    refs(bulletRigidBodyImpulseComponent);
    refs(bulletPhysDamageItemComponent);
    refs(bulletDestroyer);
    refs(rend);
    for (auto& trail : trailRenderers) {
        refs(trail);
    }
}

void BulletCaseInitializer::Init(float fadeDuration, float fadeDelay) {
    // A case reused in mid-fade still has its old tween, which would go on lowering the alpha
    // beside the new one. The field is emptied before Kill runs.
    if (fade) {
        const engine::TweenPtr running = std::move(fade);
        fade.reset();
        running->Kill();
    }
    if (engine::SpriteRenderer* sprite = rend.Get()) {
        engine::Transform& spriteTransform = sprite->GetTransform();
        spriteTransform.SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        spriteTransform.SetLocalRotation(engine::Quaternion::Identity());
        // The tween reads its starting alpha from the sprite. A case that has faded out is at 0
        // and would fade from 0 to 0; reset to 1, it stays visible for fadeDelay and then falls to
        // 0 over fadeDuration.
        sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        // The callbacks capture a Ref and not a raw pointer, so they leave a sprite that is gone
        // alone.
        engine::Ref<engine::SpriteRenderer> target(sprite);
        fade = engine::Tweens::To<float>([target] { return target ? target->GetColor().a : 0.0f; },
                                         [target](float alpha) {
                                             if (engine::SpriteRenderer* live = target.Get()) {
                                                 engine::Color color = live->GetColor();
                                                 color.a = alpha;
                                                 live->SetColor(color);
                                             }
                                         },
                                         0.0f, fadeDuration, sprite);
        fade->SetDelay(fadeDelay);
    }
    if (Controls::Physics::WeaponRigidBodyImpulse* push = bodyImpulseComponent.Get()) {
        push->Activate();
    }
}

void BulletCaseInitializer::OnDestroy() {
    if (fade) {
        fade->Kill();
        fade.reset();
    }
}

void BulletCaseInitializer::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(rend);
    refs(bodyImpulseComponent);
}

}  // namespace Game::Weapons::Typical::Launchers
