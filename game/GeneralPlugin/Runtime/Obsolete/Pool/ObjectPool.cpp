/*
 * Parks idle objects on a stack and hands them out again, which saves creating and destroying them
 * each time. Push and Pop mirror each other: both update the inPool mark on the object's
 * PoolableObjectInfo, tell its IPoolCallback components, and switch the object off or on.
 * CreateNewObject supplies new copies of the template, for Start's advance stock and for Pop when
 * the stack has nothing usable.
 */
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPool.h"

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/IPoolCallback.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolManager.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolMessages.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolableObjectInfo.h"

namespace Modules::General::Obsolete {

// Parent is set before the loop so that the advance copies are parked under this pool. A positive
// count needs a template, or CreateNewObject throws.
void ObjectPool::Start() {
    Parent = &GetTransform();
    for (int i = 0; i < preInstantiateCount; ++i) {
        Push(CreateNewObject());
    }
}

void ObjectPool::Push(engine::GameObject* instance) {
    auto* info = instance->GetComponent<PoolableObjectInfo>();
    if (info == nullptr) {
        throw engine::NullReferenceException();
    }
    // A second push would put the same object on the stack twice, and two later Pops would both
    // return it.
    if (info->inPool) {
        return;
    }
    info->inPool = true;
    PushObject(instance);
    // Callbacks run while the object is still active and in its old place, but already marked
    // idle, so returning it again from a callback has no effect.
    for (IPoolCallback* callback : instance->GetComponentsInChildren<IPoolCallback>()) {
        callback->OnReturnToPool();
    }
    for (IPoolCallback* callback : instance->GetComponents<IPoolCallback>()) {
        callback->OnPush();
    }
    engine::Transform& transform = instance->GetTransform();
    transform.SetPosition(POOL_POSITION);
    if (Parent) {
        if (transform.Parent() != Parent.Get()) {
            transform.SetParent(Parent.Get(), true);
        }
    } else {
        // Reached when there is no Parent, for instance on a push before Start has run.
        transform.SetParent(PoolManager::Instance()->PoolObjectsRoot(), true);
    }
    instance->SetActive(false);
    currentCount = GetObjectsCount();
}

engine::GameObject* ObjectPool::Pop(const std::function<void(engine::GameObject*)>& action) {
    engine::GameObject* instance = nullptr;
    if (GetObjectsCount() > 0) {
        instance = PopObject();
    }
    // Also covers a stack that held only destroyed objects: the count was above zero, yet
    // PopObject found nothing.
    if (instance == nullptr && autoExtend) {
        instance = CreateNewObject();
    }
    if (instance == nullptr) {
        return nullptr;
    }
    instance->SetActive(true);
    // Cleared before the action and the callbacks, so either may already return the object; with
    // the mark still set, Push would ignore it.
    if (auto* info = instance->GetComponent<PoolableObjectInfo>()) {
        info->inPool = false;
    }
    // Runs before the callbacks, which therefore see the object as the caller has set it up.
    if (action) {
        action(instance);
    }
    for (IPoolCallback* callback : instance->GetComponentsInChildren<IPoolCallback>()) {
        callback->OnCreateFromPool();
    }
    for (IPoolCallback* callback : instance->GetComponents<IPoolCallback>()) {
        callback->OnPop();
    }
    currentCount = GetObjectsCount();
    return instance;
}

// Counts stack entries, including objects destroyed while idle, so a positive count does not
// promise a usable one.
int ObjectPool::GetObjectsCount() const {
    return GetStackLength();
}

void ObjectPool::PushObject(engine::GameObject* instance) {
    stack.emplace(instance);
}

engine::GameObject* ObjectPool::PopObject() {
    // Instances destroyed while idle are dropped rather than handed out.
    while (!stack.empty()) {
        // Copied before pop, which destroys the stack's own entry.
        engine::Ref<engine::GameObject> top = stack.top();
        stack.pop();
        if (top) {
            return top.Get();
        }
    }
    return nullptr;
}

engine::GameObject* ObjectPool::CreateNewObject() {
    if (!template_) {
        throw engine::InvalidOperationException(MissingTemplateMessage(GetGameObject().Name()));
    }
    engine::GameObject* copy = engine::Object::Instantiate(template_.Get());
    copy->SetName(template_->Name());
    auto* info = copy->GetComponent<PoolableObjectInfo>();
    // The template may carry the component itself, so one is added only if the copy has none.
    if (info == nullptr) {
        info = copy->AddComponent<PoolableObjectInfo>();
    }
    info->poolReference = this;
    return copy;
}

void ObjectPool::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(template_, Parent);
}

}  // namespace Modules::General::Obsolete
