/*
 * Each activation moves the collected explosives out of the list as one batch and hands it to a
 * coroutine that explodes them in the order they were added. The coroutine keeps Refs instead of
 * pointers, because an explosive or the activator itself can go during a wait. The batches share
 * one cancellation source, which OnDestroy cancels.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveWaitActivator.h"

#include <cmath>
#include <utility>

#include "engine/async/Tasks.h"
#include "engine/scene/Object.h"

namespace Game::Weapons::Typical {

void WeaponExplosiveWaitActivator::Start() {
    activateListToken.emplace();
    list.clear();
}

void WeaponExplosiveWaitActivator::OnDestroy() {
    if (activateListToken) {
        activateListToken->Cancel();
    }
}

void WeaponExplosiveWaitActivator::AddItem(engine::GameObject* sceneObject) {
    // Activate empties the list, so this event comes again for the first item of the next batch,
    // and it is raised before the item is stored.
    if (list.empty()) {
        firstAdded.Invoke();
    }
    list.emplace_back(sceneObject != nullptr ? sceneObject->GetComponent<WeaponExplosiveItem>() : nullptr);
}

void WeaponExplosiveWaitActivator::Activate() {
    activated.Invoke();
    // Activate can come before Start, so the source is made here when needed.
    if (!activateListToken) {
        activateListToken.emplace();
    }
    std::vector<engine::Ref<WeaponExplosiveItem>> items;
    for (auto& entry : list) {
        if (entry.Get() != nullptr) {
            items.push_back(entry);
        }
    }
    list.clear();
    Detonate(engine::Ref<WeaponExplosiveWaitActivator>(this), std::move(items), timer,
             activateListToken->Token())
        .Forget("WeaponExplosiveWaitActivator");
}

engine::Task<> WeaponExplosiveWaitActivator::Detonate(engine::Ref<WeaponExplosiveWaitActivator> self,
                                                      std::vector<engine::Ref<WeaponExplosiveItem>> items,
                                                      float seconds, engine::CancellationToken token) {
    // A negative timer counts as zero; 0.5 seconds gives 500 ms.
    const int milliseconds = static_cast<int>(std::lround(std::max(seconds, 0.0f) * 1000.0f));
    for (auto& item : items) {
        if (WeaponExplosiveItem* explosive = item.Get()) {
            explosive->Explode();
        }
        // The wait is taken even for an item already gone, so three items at 0.5 seconds last 1.5
        // seconds.
        co_await engine::Tasks::Delay(milliseconds, token);
    }
    for (auto& item : items) {
        if (WeaponExplosiveItem* explosive = item.Get()) {
            engine::Object::Destroy(&explosive->GetGameObject());
        }
    }
    if (WeaponExplosiveWaitActivator* activator = self.Get()) {
        activator->EndCheck();
    }
}

void WeaponExplosiveWaitActivator::EndCheck() {
    // Items added while the batch was running keep the spawner alive until a later activation has
    // dealt with them.
    if (!list.empty()) {
        return;
    }
    endExplosion.Invoke();
    if (auto* destroyer = spawnerDestroyer.Get()) {
        engine::Ref<WeaponExplosiveWaitActivator> self(this);
        destroyer->DestroySceneObject([self] {
            if (auto* activator = self.Get()) {
                activator->list.clear();
            }
        });
    }
}

void WeaponExplosiveWaitActivator::ListRefs(engine::RefVisitor& refs) {
    engine::ComponentT<WeaponExplosiveWaitActivator>::ListRefs(refs);
    refs(spawnerDestroyer);
    refs(list);
}

}  // namespace Game::Weapons::Typical
