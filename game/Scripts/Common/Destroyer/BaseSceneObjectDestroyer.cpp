/*
 * Runs one delayed destruction at a time as a coroutine future: DestroySceneObject replaces
 * whatever is pending, DelayDestroySceneObject waits and calls back, and ImmediatelyDestroyObject
 * raises the event and destroys. The coroutine works through this component, so an override of
 * OnDestroy has to end up in the one here, which cancels it.
 */
#include "game/Scripts/Common/Destroyer/BaseSceneObjectDestroyer.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Common::Destroyer {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;

void BaseSceneObjectDestroyer::DestroySceneObject(float newDelay) {
    delay = newDelay;
    DestroySceneObject(Callback());
}

void BaseSceneObjectDestroyer::DestroySceneObject(Callback callback) {
    CancelFuture(delayedFuture);
    try {
        delayedFuture = FutureUtils::Coroutine(
            [this](Callback onDone) { return DelayDestroySceneObject(std::move(onDone)); },
            std::move(callback));
        delayedFuture->Run();
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("[BaseSceneObjectDestroyer] ") + failure.what(),
                           GetGameObject().Name());
    }
}

void BaseSceneObjectDestroyer::ImmediatelyDestroyObject() {
    engine::Transform* target = destroyObj.Get();
    if (target == nullptr) {
        throw engine::NullReferenceException();
    }
    engine::GameObject* sceneObject = &target->GetGameObject();
    // Handlers run before the destruction is requested, so they can still read the object's
    // position or spawn something in its place.
    OnPreDestroySceneObject.Invoke(sceneObject);
    engine::Object::Destroy(sceneObject);
}

void BaseSceneObjectDestroyer::OnDestroy() {
    CancelFuture(delayedFuture);
}

FutureEnumerator BaseSceneObjectDestroyer::DelayDestroySceneObject(Callback callback) {
    if (delay <= 0.0f) {
        // Gone at once; the future stays pending until cancelled and the callback never comes.
        ImmediatelyDestroyObject();
        co_yield nullptr;
        co_return;
    }
    co_yield FutureUtils::Wait(delay)->Run();
    if (callback) {
        // The callback comes ahead of the destruction: with a delay of 1.5 it runs after 1.5
        // seconds, before the object is destroyed.
        callback();
    }
    ImmediatelyDestroyObject();
}

void BaseSceneObjectDestroyer::CancelFuture(IFuturePtr& future) {
    if (future) {
        // The field is emptied before Cancel, so whatever Cancel sets off finds no pending future
        // here.
        const IFuturePtr running = std::move(future);
        future.reset();
        if (!running->isFinished()) {
            running->Cancel();
        }
    }
}

void BaseSceneObjectDestroyer::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(destroyObj);
}

}  // namespace Common::Destroyer
