#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Base/ModelCollectionBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/RequirementType.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCategories.h"

namespace Game::BusinessLogic::Models {

// The weapons of some unlock routes, keyed by weapon id, built by Initialize from the weapon
// configuration (categories and weapons in their order). Class-wide lookups walk the seven
// collections in weaponTypes order, each fetched from the player context.
class WeaponCollection : public Base::ModelCollectionBase<Weapon, WeaponCategories> {
public:
    using Predicate = std::function<bool(const std::string&, const std::shared_ptr<Weapon>&)>;
    using Pair = std::pair<std::string, std::shared_ptr<Weapon>>;

    static constexpr const char* CategoryKey = "Category";
    static const std::vector<std::string>& weaponTypes();

    using ModelCollectionBase::ModelCollectionBase;

    virtual const std::vector<RequirementType>& RequirementTypes() const = 0;
    virtual std::shared_ptr<Weapon> GetNewModel(const Utils::NodeData& node,
                                                const std::string& categoryId) = 0;
    // With the category stored in the node's "Category".
    std::shared_ptr<Weapon> GetNewModel(const Utils::NodeData& node) override;

    void Initialize() override;
    bool IsInitialized() const { return initialized; }

    // The requirement record of the node's weapon in its stored (or the given) category; nullptr when
    // that weapon is not configured there.
    std::shared_ptr<Weapon::RequirementConfig> GetConfig(const Utils::NodeData& node) const;
    std::shared_ptr<Weapon::RequirementConfig> GetConfig(const Utils::NodeData& node,
                                                         const std::string& categoryId) const;

    // engine::Exception "Не найдено оружие в коллекции" for an id the collection does not hold.
    bool TryTakeWeapon(const std::string& weaponId);
    std::vector<std::shared_ptr<Weapon>> GetBoughtWeaponsByCategory(const std::string& categoryId) const;
    std::vector<std::shared_ptr<Weapon>> GetWeaponsByCategory(const std::string& categoryId) const {
        return GetBoughtWeaponsByCategory(categoryId);
    }

    static std::shared_ptr<Weapon> GetWeapon(const std::string& weaponId);
    static bool IsWeaponBought(const std::string& weaponId);
    // The (id, weapon) pairs the predicate accepts (all without one), collection by collection.
    static std::vector<Pair> GetWeapons(const Predicate& predicate = nullptr);
    // A uniformly drawn locked weapon (never "Walls" or "TOBBLE_SPLIT_SYSTEM") that the predicate accepts;
    // nothing when none.
    static std::optional<std::string> FindRandomLockedWeaponId(const Predicate& predicate = nullptr);
    // A random locked weapon that is not a slot-machine weapon and that the predicate accepts (all
    // without one).
    static std::optional<std::string> FindRandomTryForFreeWeaponId(const Predicate& predicate = nullptr);

protected:
    // The child with that id, or the error "Не найдено оружие: " + id.
    template <class T>
    std::shared_ptr<T> RequireWeapon(const std::string& weaponId) const {
        std::shared_ptr<T> weapon;
        if (!TryGetChild(weaponId, weapon)) {
            throw engine::Exception("Не найдено оружие: " + weaponId);
        }
        return weapon;
    }

private:
    bool initialized = false;
};

}  // namespace Game::BusinessLogic::Models
