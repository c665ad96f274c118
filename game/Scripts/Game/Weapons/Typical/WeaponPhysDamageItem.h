#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/DamageReceiver/IDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/Weapons/Typical/IPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherList.h"
#include "game/Scripts/Game/Weapons/Typical/PhysDamageItemBase.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// The physical damage of a weapon's object (a bullet, a thrown or swung part): a damaging contact
// reaches the receiver on the touched object (damage, then marks and blood) and raises OnInteract;
// its launcher lists fire at start, on damaging hits and on other hits.
//
// It keeps a copy of its weapon's id when bound, so the object still answers the id (and still
// counts its hits for that weapon) once the weapon object is gone.
class WeaponPhysDamageItem : public engine::ComponentT<WeaponPhysDamageItem, PhysDamageItemBase>,
                             public IPhysDamageItem {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    Launchers::LauncherList startLaunchers;
    Launchers::LauncherList damageHitLaunchers;
    Launchers::LauncherList otherHitLaunchers;

    WeaponPhysDamageItem() = default;
    // Settings and launchers are copied (the launchers cloned); the binding and events are not.
    WeaponPhysDamageItem(const WeaponPhysDamageItem& other);

    // Binds the item; Init on every launcher, and the start launchers fire at once.
    void Initialize(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) override;
    engine::Event<IPhysDamageItem*>& OnInteract() override { return onInteract; }

    WeaponItem* GetWeaponItem() const { return weaponItem.Get(); }
    // The id of the weapon item it was bound to ("" before).
    const std::string& Id() const { return weaponId; }
    const std::shared_ptr<WeaponConfig>& Config() const { return weaponConfig; }
    const PhysicsDamageDataRecord* PhysicsDamageData() const override;

    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    void ApplyDamage(const engine::Collision2D& collision) override;
    void ApplyDamage(engine::Collider2D& collider) override;
    void OnHandleDamagedLayer(engine::Transform& contactTransform) override;
    void OnHandleOtherLayer(engine::Transform& contactTransform) override;
    // The mark and blood calls that follow the damage call on a character part's receiver.
    virtual void ApplyMarks(DamageReceiver::IDamageReceiver& receiver);

    // The weapon item while it lives; afterwards a stand-in answering the bound id.
    DamageReceiver::IDamageSource& WeaponSource();
    bool IsReverted() const;
    // Launches the list in order; a launcher that spawns at a transform is first pointed at the
    // contacted one (and at the point, when given, as its spawn position with z 0).
    void LaunchAtContact(Launchers::LauncherList& launchers, engine::Transform& contactTransform,
                         const engine::Vector2* point = nullptr);

    engine::Ref<WeaponItem> weaponItem;
    std::string weaponId;
    std::shared_ptr<WeaponConfig> weaponConfig;

private:
    class BoundSource : public DamageReceiver::IDamageSource {
    public:
        explicit BoundSource(const std::string& id) : weaponId(id) {}
        const std::string& Id() const override { return weaponId; }
        engine::Vector2 GetDamagePos() const override { return engine::Vector2(0.0f, 0.0f); }

    private:
        const std::string& weaponId;
    };

    void DamageObject(engine::GameObject& object, float speed);

    engine::Event<IPhysDamageItem*> onInteract;
    BoundSource boundSource{weaponId};
};

}  // namespace Game::Weapons::Typical
