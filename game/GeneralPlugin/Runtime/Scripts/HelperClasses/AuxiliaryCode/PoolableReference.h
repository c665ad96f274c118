#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/AuxiliaryCode/PoolableObject.h"

namespace Modules::General::HelperClasses {

// A reference to a component of a pooled object that empties itself for good once the object went
// back to its pool or was handed out again, so a holder never acts on an instance that now serves
// someone else. Without a pool marker it is a plain reference.
template <class T>
class PoolableReference {
public:
    PoolableReference() = default;
    explicit PoolableReference(T* component) { Set(component); }
    PoolableReference(const PoolableReference&) = default;
    PoolableReference& operator=(const PoolableReference&) = default;

    void Set(const engine::Ref<T>& component, bool allowNonePoolable = false) {
        Set(component.Get(), allowNonePoolable);
    }
    void Set(T* component, bool allowNonePoolable = false) {
        if (component == nullptr || component->IsBeingDestroyed()) {
            Reset();
            return;
        }
        _objComponent = component;
        PoolableObject* marker = component->template GetComponent<PoolableObject>();
        _pooledObj = marker;
        if (marker != nullptr) {
            _initialUsageCount = marker->UsageCount();
            return;
        }
        if (!allowNonePoolable) {
            CustomDebug::LogError("Object for PoolableReference must be poolable");
            return;
        }
        _initialUsageCount = 0;
    }

    T* Get() {
        if (!_objComponent) {
            return nullptr;
        }
        const PoolableObject* marker = _pooledObj.Get();
        if (marker == nullptr) {
            return _objComponent.Get();
        }
        if (marker->UsageCount() == _initialUsageCount && !marker->IsAvailable()) {
            return _objComponent.Get();
        }
        _objComponent = nullptr;
        _pooledObj = nullptr;
        return nullptr;
    }

    void Reset() {
        _pooledObj = nullptr;
        _initialUsageCount = 0;
        _objComponent = nullptr;
    }

private:
    engine::Ref<PoolableObject> _pooledObj;
    int _initialUsageCount = 0;
    engine::Ref<T> _objComponent;
};

}  // namespace Modules::General::HelperClasses
