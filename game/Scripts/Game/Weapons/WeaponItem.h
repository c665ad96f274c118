#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/Interfaces/IDeinitializable.h"
#include "game/Scripts/Common/Touch/ITouchHandler.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"

namespace Modules::General::HelperClasses {
class Pool;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::Weapons {

class IWeaponGameplayElement;

// The root component of every weapon object: the weapon id and record it was made for, the shared
// effect and item pools, and its gameplay elements. The switcher calls Initialize after making the
// object and Deinitialize before destroying it; the weapon's touch controller feeds it touches.
//
// The touch operations raise NotImplementedException unless a subclass handles touches itself
// (items driven entirely by their controller keep them so, and are never registered as handlers).
class WeaponItem : public engine::ComponentT<WeaponItem>,
                   public Common::Interfaces::IDeinitializable,
                   public DamageReceiver::IDamageSource,
                   public Common::Touch::ITouchHandler {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using Pool = Modules::General::HelperClasses::Pool;

    WeaponItem();
    WeaponItem(const WeaponItem& other);
    ~WeaponItem() override;

    // Stores the id and record, takes the shared pools "EffectsPool" and "Items", and binds every
    // gameplay element to this item. Subclasses call the base first.
    virtual void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config);
    // Clears "EffectsPool" with the objects in use and the idle objects of "Items", and unbinds the
    // gameplay elements. Subclasses release their own parts first and call the base last.
    void Deinitialize() override;
    // Collects the gameplay elements of the object and its descendants, in hierarchy order. Called
    // by template builders only; run-time code relies on the stored list.
    virtual void Fill();

    const std::string& Id() const override { return id; }
    engine::Vector2 GetDamagePos() const override { return engine::Vector2(0.0f, 0.0f); }
    int Priority() const override { return priority; }
    void SetPriority(int value) { priority = value; }
    Common::Touch::ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    void ManipulationStarted(bool isStarted, bool hold);
    void SetIndex(int value) { index = value; }
    int Index() const { return index; }

    template <class T>
    std::vector<T*> GetElementsByType() const {
        std::vector<T*> found;
        for (const auto& element : gameplayElements) {
            if (T* match = dynamic_cast<T*>(element.Get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Empty hooks for subclasses.
    void DamageApplied(IWeaponGameplayElement* element);
    void OnInteract(IWeaponGameplayElement* element);

    const std::shared_ptr<WeaponConfig>& Config() const { return weaponConfig; }
    const std::shared_ptr<Pool>& EffectsPool() const { return effectsPool; }
    const std::shared_ptr<Pool>& ItemsPool() const { return itemsPool; }
    const std::vector<engine::Ref<IWeaponGameplayElement>>& GameplayElements() const {
        return gameplayElements;
    }

    void ListRefs(engine::RefVisitor& refs) override;

    // True while the weapon is mirrored (launchers and spawners turn what they make by 180 degrees).
    bool IsReverted = false;
    // isStarted, hold.
    engine::Event<bool, bool> OnWeaponManipulationStarted;

protected:
    std::vector<engine::Ref<IWeaponGameplayElement>> gameplayElements;
    std::shared_ptr<WeaponConfig> weaponConfig;
    int priority = 0;
    std::string id;
    int index = -1;
    std::shared_ptr<Pool> effectsPool;
    std::shared_ptr<Pool> itemsPool;
};

}  // namespace Game::Weapons
