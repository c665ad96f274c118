#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItemBase.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// A gun of several barrels, one per finger: finger i shows and drives the barrel at
// clamp(i, 0, barrels - 1) (none without barrels). Barrel i gets index i and start delay
// startDelays[i] (ArgumentOutOfRangeException when there are fewer delays than barrels). Lifting a
// finger hides its barrel and reports whether any barrel is still shown.
class FirearmMultiWeaponItemBase final : public engine::ComponentT<FirearmMultiWeaponItemBase, WeaponItem> {
public:
    std::vector<engine::Ref<FirearmSingleWeaponItemBase>> WeaponItems;
    std::vector<float> startDelays;

    FirearmMultiWeaponItemBase() = default;
    FirearmMultiWeaponItemBase(const FirearmMultiWeaponItemBase& other);

    void Initialize(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& config) override;
    void Deinitialize() override;
    // The barrel of the finger, or nullptr without barrels.
    FirearmSingleWeaponItemBase* BarrelOf(int fingerId) const;

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;
    void ListRefs(engine::RefVisitor& refs) override;
};

}  // namespace Game::Weapons::Typical
