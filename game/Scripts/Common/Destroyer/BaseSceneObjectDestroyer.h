#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Common::Destroyer {

// Removes a scene object (the whole object of `destroyObj`, children included), at once or after
// `delay` seconds of game time. At most one delayed destruction is pending: a new one cancels the
// previous and starts afresh with the current delay. Destroying this component cancels what is
// pending.
class BaseSceneObjectDestroyer : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // With the object about to be destroyed.
    engine::Event<engine::GameObject*> OnPreDestroySceneObject;

    float delay = 0.0f;
    engine::Ref<engine::Transform> destroyObj;
    Basement::ZuvekFramework::Futures::IFuturePtr delayedFuture;

    // Stores the delay, then destroys after it.
    void DestroySceneObject(float newDelay);
    // After `delay` seconds calls the callback (when given), then destroys. With a delay of 0 or less
    // the object goes at once and the callback is never called. A failure while starting is logged.
    void DestroySceneObject(Callback callback = {});
    // Raises OnPreDestroySceneObject, then destroys the object of destroyObj (NullReferenceException
    // without one).
    void ImmediatelyDestroyObject();

    void OnDestroy() override;

protected:
    BaseSceneObjectDestroyer() = default;
    // The settings are copied; events, pending work and subscriptions are not.
    BaseSceneObjectDestroyer(const BaseSceneObjectDestroyer& other)
        : engine::Behaviour(other), delay(other.delay), destroyObj(other.destroyObj) {}

    virtual Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator DelayDestroySceneObject(
        Callback callback);

    static void CancelFuture(Basement::ZuvekFramework::Futures::IFuturePtr& future);

    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Common::Destroyer
