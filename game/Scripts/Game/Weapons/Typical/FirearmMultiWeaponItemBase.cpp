/*
 * Shares one weapon id and config among several barrels and routes each finger to one of them.
 * Touches switch barrels on and off, then report the hold through ManipulationStarted. Empty slots
 * in the list are tolerated.
 */
#include "game/Scripts/Game/Weapons/Typical/FirearmMultiWeaponItemBase.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical {

FirearmMultiWeaponItemBase::FirearmMultiWeaponItemBase(const FirearmMultiWeaponItemBase& other)
    : ComponentT(other), WeaponItems(other.WeaponItems), startDelays(other.startDelays) {}

void FirearmMultiWeaponItemBase::Initialize(const std::string& weaponId,
                                            const std::shared_ptr<WeaponConfig>& config) {
    WeaponItem::Initialize(weaponId, config);
    for (std::size_t i = 0; i < WeaponItems.size(); ++i) {
        FirearmSingleWeaponItemBase* barrel = WeaponItems[i].Get();
        if (barrel == nullptr) {
            continue;
        }
        barrel->Initialize(weaponId, config);
        // The index is the slot in the list, so empty slots leave gaps: barrels in slots 0 and 2
        // get 0 and 2.
        barrel->SetIndex(static_cast<int>(i));
        // Tested after the null check, so an empty slot needs no delay. With three barrels and two
        // delays this throws at i = 2, when all three barrels are already initialized.
        if (i >= startDelays.size()) {
            throw engine::ArgumentOutOfRangeException("startDelays");
        }
        barrel->StartDelay = startDelays[i];
    }
}

void FirearmMultiWeaponItemBase::Deinitialize() {
    // Barrels are taken down before the base, the reverse of Initialize.
    for (const auto& kept : WeaponItems) {
        if (FirearmSingleWeaponItemBase* barrel = kept.Get()) {
            barrel->Deinitialize();
        }
    }
    WeaponItem::Deinitialize();
}

FirearmSingleWeaponItemBase* FirearmMultiWeaponItemBase::BarrelOf(int fingerId) const {
    // Without this exit last would be -1, and std::clamp is undefined when the lower bound exceeds
    // the upper.
    if (WeaponItems.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(WeaponItems.size()) - 1;
    // With three barrels, finger 1 gets barrel 1, finger 5 gets barrel 2 and finger -1 gets barrel
    // 0.
    return WeaponItems[static_cast<std::size_t>(std::clamp(fingerId, 0, last))].Get();
}

Common::Touch::ITouchHandler* FirearmMultiWeaponItemBase::StartTouch(int fingerId, const engine::Vector2&) {
    if (FirearmSingleWeaponItemBase* barrel = BarrelOf(fingerId)) {
        barrel->SetActive(true);
    }
    ManipulationStarted(true, true);
    return this;
}

void FirearmMultiWeaponItemBase::UpdateTouch(int, const engine::Vector2&) {
    throw engine::NotImplementedException();
}

void FirearmMultiWeaponItemBase::EndTouch(int fingerId, const engine::Vector2&) {
    if (FirearmSingleWeaponItemBase* barrel = BarrelOf(fingerId)) {
        barrel->SetActive(false);
    }
    // Counted after the hiding above, so the lifted finger's barrel no longer adds to the result.
    const bool anyShown = std::any_of(WeaponItems.begin(), WeaponItems.end(), [](const auto& kept) {
        const FirearmSingleWeaponItemBase* barrel = kept.Get();
        return barrel != nullptr && barrel->GetGameObject().ActiveInHierarchy() && barrel->Enabled();
    });
    ManipulationStarted(anyShown, true);
}

void FirearmMultiWeaponItemBase::ListRefs(engine::RefVisitor& refs) {
    WeaponItem::ListRefs(refs);
    for (auto& barrel : WeaponItems) {
        refs(barrel);
    }
}

}  // namespace Game::Weapons::Typical
