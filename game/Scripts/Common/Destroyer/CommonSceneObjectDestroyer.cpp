/*
 * Picks the events that end an object and routes them to the base destroyer. Awake starts either
 * the per-frame bounds watch or the plain delay, and may also subscribe to the knock-out event;
 * collisions arrive through CollisionEnter2D. The bounds watch and the knock-out destroy directly,
 * while a start or a collision goes through the base's delayed future. OnDestroy undoes the
 * subscription and cancels both futures.
 */
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Utils/Common/Utils/ComponentUtils.h"

namespace Common::Destroyer {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using Game::GameServices::CharacterServices::ICharacterService;

namespace {

using KillHandler = ICharacterService::KilledEvent::Handler;

}  // namespace

void CommonSceneObjectDestroyer::Awake() {
    Tarrowen::GameUtils::Misc::ComponentUtils::CheckInit(*this, destroyObj);
    // The bounds watch takes precedence: with destroyOutOfScene and destroyOnStart both set, only
    // the watch starts and the delay is not used here.
    if (destroyOutOfScene) {
        pointOutFuture = FutureUtils::Coroutine([this]() { return PointOutOfScene(); });
        pointOutFuture->Run();
    } else if (destroyOnStart) {
        DestroySceneObject(Callback());
    }
    if (destroyOnTobbleDeath) {
        characterService = Game::GameServices::GameServicesHub::CharacterService();
        if (characterService != nullptr) {
            characterService->OnTobbleKilled() +=
                KillHandler(this, &CommonSceneObjectDestroyer::OnTobbleKilled);
        } else {
            engine::Log::Warning("[CommonSceneObjectDestroyer] no character service: not removed at a KO",
                                 GetGameObject().Name());
        }
    }
}

void CommonSceneObjectDestroyer::OnDestroy() {
    // The handler is bound to this component, so it has to leave the event before the component
    // goes; characterService is set only when Awake subscribed.
    if (characterService != nullptr) {
        characterService->OnTobbleKilled() -= KillHandler(this, &CommonSceneObjectDestroyer::OnTobbleKilled);
        characterService.reset();
    }
    CancelFuture(pointOutFuture);
    BaseSceneObjectDestroyer::OnDestroy();
}

void CommonSceneObjectDestroyer::CollisionEnter2D(const engine::Collision2D& collision) {
    if (destroyOnCollision) {
        OnCollision(collision);
    }
}

void CommonSceneObjectDestroyer::OnCollision(const engine::Collision2D& collision) {
    const engine::Collider2D* watched = colliderObject.Get();
    if (watched == nullptr) {
        return;
    }
    const engine::Collider2D* other = collision.Collider();
    const engine::Collider2D* own = collision.OtherCollider();
    const std::string& name = watched->GetGameObject().Name();
    // The match is by object name, not identity, so any object sharing the watched one's name
    // counts, on either side of the contact.
    if ((other != nullptr && other->GetGameObject().Name() == name) ||
        (own != nullptr && own->GetGameObject().Name() == name)) {
        // Each matching contact restarts the wait: with a delay of 2, touches at 0 and 1 second
        // remove the object at 3 seconds.
        DestroySceneObject(Callback());
    }
}

void CommonSceneObjectDestroyer::OnTobbleKilled(
    const std::string& /*weaponId*/,
    const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& /*config*/) {
    // Raised inside the knock-out: a failure here must not stop the handlers after this one.
    try {
        ImmediatelyDestroyObject();
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("[CommonSceneObjectDestroyer] ") + failure.what(),
                           GetGameObject().Name());
    }
}

FutureEnumerator CommonSceneObjectDestroyer::PointOutOfScene() {
    while (true) {
        // Looked up afresh on every pass, because the object may have gone during the frame
        // waited; the watch then ends quietly.
        engine::Transform* target = destroyObj.Get();
        if (target == nullptr) {
            co_return;
        }
        const engine::Vector3 position = target->Position();
        if (Game::Environment::SceneBounds::IsPointOutOfScene(engine::Vector2(position.x, position.y),
                                                              offset)) {
            // Off at once, while OnPreDestroySceneObject waits until the destruction two frames
            // later.
            target->GetGameObject().SetActive(false);
            co_yield std::make_shared<::Futures::WaitFramesFuture>(2)->Run();
            ImmediatelyDestroyObject();
            co_return;
        }
        co_yield std::make_shared<::Futures::WaitFramesFuture>(1)->Run();
    }
}

void CommonSceneObjectDestroyer::ListRefs(engine::RefVisitor& refs) {
    BaseSceneObjectDestroyer::ListRefs(refs);
    refs(colliderObject);
}

}  // namespace Common::Destroyer
