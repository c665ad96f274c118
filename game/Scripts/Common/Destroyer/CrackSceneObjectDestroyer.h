#pragma once

#include <memory>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/Destroyer/BaseSceneObjectDestroyer.h"
#include "game/Scripts/Common/Destroyer/DestroyOnCollisionSettings.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherList.h"

namespace Common::Destroyer {

// A breakable object: a hard enough contact (or an explosion calling Crack) shows the crack effect,
// plays the crack sound and destroys the object; optionally it goes by itself after `delay` seconds of
// unscaled time.
class CrackSceneObjectDestroyer final
    : public engine::ComponentT<CrackSceneObjectDestroyer, BaseSceneObjectDestroyer>,
      public Common::Physics2D::ICollision2DEnter {
public:
    CrackSceneObjectDestroyer() = default;
    CrackSceneObjectDestroyer(const CrackSceneObjectDestroyer& other)
        : engine::ComponentT<CrackSceneObjectDestroyer, BaseSceneObjectDestroyer>(other),
          destroySettings(other.destroySettings),
          crackEffectTemplate(other.crackEffectTemplate),
          crackEffectZPosition(other.crackEffectZPosition),
          crackSound(other.crackSound),
          autoDestroyAfterDelay(other.autoDestroyAfterDelay),
          crackLaunchers(other.crackLaunchers) {}

    std::vector<DestroyOnCollisionSettings> destroySettings;
    engine::Ref<engine::GameObject> crackEffectTemplate;
    float crackEffectZPosition = -9.0f;
    std::shared_ptr<engine::AudioClip> crackSound;
    bool autoDestroyAfterDelay = false;
    // Fired in order (not mirrored) by every crack, before the object goes; dropped with the destroyer.
    Game::Weapons::Typical::Launchers::LauncherList crackLaunchers;
    engine::TweenPtr destroyTween;

    void Start() override;
    void OnDestroy() override;

    // Every matching rule cracks again within the same contact.
    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void Crack();
    void ShowCrackEffect();

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void KillDestroyTween();
};

}  // namespace Common::Destroyer
