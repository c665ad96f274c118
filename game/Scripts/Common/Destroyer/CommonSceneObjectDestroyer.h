#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/Destroyer/BaseSceneObjectDestroyer.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"

namespace Common::Destroyer {

// The general-purpose destroyer: when the object's box leaves the arena, after `delay` from its
// creation, after `delay` from touching the named collider, or at once when the character is knocked
// out.
class CommonSceneObjectDestroyer final
    : public engine::ComponentT<CommonSceneObjectDestroyer, BaseSceneObjectDestroyer>,
      public Common::Physics2D::ICollision2DEnter {
public:
    CommonSceneObjectDestroyer() = default;
    CommonSceneObjectDestroyer(const CommonSceneObjectDestroyer& other)
        : engine::ComponentT<CommonSceneObjectDestroyer, BaseSceneObjectDestroyer>(other),
          destroyOutOfScene(other.destroyOutOfScene),
          destroyOnCollision(other.destroyOnCollision),
          destroyOnTobbleDeath(other.destroyOnTobbleDeath),
          colliderObject(other.colliderObject),
          destroyOnStart(other.destroyOnStart),
          offset(other.offset) {}

    bool destroyOutOfScene = false;
    bool destroyOnCollision = false;
    bool destroyOnTobbleDeath = false;
    engine::Ref<engine::Collider2D> colliderObject;
    bool destroyOnStart = false;
    // Half-size of the box tested against the scene bounds.
    engine::Vector2 offset;
    Basement::ZuvekFramework::Futures::IFuturePtr pointOutFuture;

    void Awake() override;
    void OnDestroy() override;

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    // When colliderObject's name is that of either collider of the collision: destroys after delay.
    void OnCollision(const engine::Collision2D& collision);
    void OnTobbleKilled(
        const std::string& weaponId,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config);

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    // Checks once a frame from creation; a box wholly outside the bounds is deactivated and destroyed
    // two frames later.
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator PointOutOfScene();

    // The service subscribed to, so the same one is left.
    std::shared_ptr<Game::GameServices::CharacterServices::ICharacterService> characterService;
};

}  // namespace Common::Destroyer
