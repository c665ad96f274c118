#pragma once

#include <memory>
#include <string>

#include "engine/base/OrderedDictionary.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"

namespace Modules::General::HelperClasses {

// The process-wide registry of named pools, and the owner of the scene objects under which pooled
// instances hang: "PoolManager" at the top level with an active "Work" and an inactive "Idle"
// child. Made on first access of Instance; the objects belong to the scene loaded at that moment.
class PoolManager : public std::enable_shared_from_this<PoolManager> {
public:
    static PoolManager& Instance();
    // Drops the manager and its registry (tests); the next Instance makes a new one.
    static void ResetInstance();

    // The default pool, made on first use and registered under "Pool"; kept for good, also when
    // ClearPool takes it out of the registry.
    std::shared_ptr<class Pool> Pool();
    std::shared_ptr<class Pool> MakePool(const std::string& poolName);
    std::shared_ptr<class Pool> GetPool(const std::string& poolName) const;

    template <class Template>
    void ClearGroup(const std::string& poolName, const Template* templateObject, bool clearWorkList) {
        if (auto pool = GetPool(poolName)) {
            pool->ClearGroup(templateObject, clearWorkList);
        }
    }
    void ClearPoolGroup(const std::string& poolName, const engine::GameObject* templateObject,
                        bool clearWorkList) {
        ClearGroup(poolName, templateObject, clearWorkList);
    }
    // Removes the pool from the registry once its clear left it empty (nothing else is destroyed).
    void ClearPool(const std::string& poolName, bool clearWorkList);

    engine::Transform* WorkAnchor() const { return _workAnchor.Get(); }
    engine::Transform* IdleAnchor() const { return _idleAnchor.Get(); }

private:
    PoolManager() = default;
    void BuildAnchors();

    engine::OrderedDictionary<std::string, std::shared_ptr<class Pool>> pools;
    std::shared_ptr<class Pool> defaultPool;
    engine::Ref<engine::Transform> _workAnchor;
    engine::Ref<engine::Transform> _idleAnchor;
};

}  // namespace Modules::General::HelperClasses
