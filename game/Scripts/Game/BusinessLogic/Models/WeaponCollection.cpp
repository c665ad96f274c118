/*
 * Splits the player's weapons over several collections by the way they are obtained. Initialize
 * turns catalogue entries into children, keeping those whose requirement type belongs to this
 * collection. The instance methods work on one collection, while GetWeapon, GetWeapons and the
 * random picks go through PlayerModels and search all the names in weaponTypes.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerModels.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCatalogue.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponSlots.h"

namespace Game::BusinessLogic::Models {

// The order matters: GetWeapon returns the first match along it, and GetWeapons lists its results
// in it. Each name must be a key under which PlayerModels gives a WeaponCollection.
const std::vector<std::string>& WeaponCollection::weaponTypes() {
    static const std::vector<std::string> types{
        "CurrencyWeapons",  "FragmentWeapons", "DailyRewardWeapons", "RealCurrencyWeapons",
        "SocialNetWeapons", "WatchAdWeapons",  "SlotsWeapons"};
    return types;
}

// Used when just the node is at hand: the category comes from the saved text, or is empty if there
// is none. Initialize passes the catalogue's category instead.
std::shared_ptr<Weapon> WeaponCollection::GetNewModel(const Utils::NodeData& node) {
    return GetNewModel(node,
                       Base::ModelReads::ReadText(node, Base::ModelReads::PathOf(node.GetKey()), CategoryKey)
                           .value_or(std::string()));
}

void WeaponCollection::Initialize() {
    // Set before any child is made, so code that tests the flag during creation already finds it
    // true.
    initialized = true;
    const auto& routes = RequirementTypes();
    const Base::ModelReads::Scope scope(nodePath);
    WeaponCatalogue::ForEach([&](const std::string& categoryId, const std::string& weaponId,
                                 const std::shared_ptr<Weapon::RequirementConfig>& requirement) {
        // Weapons without a requirement are skipped here, even though Weapon::Type would report
        // Free for them.
        if (!requirement || std::find(routes.begin(), routes.end(), requirement->Type()) == routes.end()) {
            return;
        }
        // The child's existence comes from the catalogue and its state from the save, so a newly
        // configured weapon gets a child too.
        AddChild(GetNewModel(nodeData.GetChildData(weaponId), categoryId));
    });
}

std::shared_ptr<Weapon::RequirementConfig> WeaponCollection::GetConfig(const Utils::NodeData& node) const {
    return GetConfig(node,
                     Base::ModelReads::ReadText(node, Base::ModelReads::PathOf(node.GetKey()), CategoryKey)
                         .value_or(std::string()));
}

std::shared_ptr<Weapon::RequirementConfig> WeaponCollection::GetConfig(const Utils::NodeData& node,
                                                                       const std::string& categoryId) const {
    // Just the node's key is used, as the weapon id; its saved contents play no part.
    return WeaponCatalogue::RequirementOf(categoryId, node.GetKey());
}

bool WeaponCollection::TryTakeWeapon(const std::string& weaponId) {
    std::shared_ptr<Weapon> weapon;
    if (!TryGetChild(weaponId, weapon)) {
        // An id outside this collection is treated as a caller's error and throws, so false can
        // come only from the weapon's own TryTake.
        throw engine::Exception("Не найдено оружие в коллекции");
    }
    return weapon->TryTake();
}

std::vector<std::shared_ptr<Weapon>> WeaponCollection::GetBoughtWeaponsByCategory(
    const std::string& categoryId) const {
    std::vector<std::shared_ptr<Weapon>> result;
    for (const auto& [id, weapon] : *this) {
        // Both must hold: the category matches exactly and the weapon is taken. Other collections
        // are not searched.
        if (weapon->WeaponCategory() == categoryId && weapon->Check()) {
            result.push_back(weapon);
        }
    }
    return result;
}

std::shared_ptr<Weapon> WeaponCollection::GetWeapon(const std::string& weaponId) {
    for (const auto& type : weaponTypes()) {
        std::shared_ptr<Weapon> weapon;
        if (Base::PlayerModels::Get<WeaponCollection>(type)->TryGetChild(weaponId, weapon)) {
            return weapon;
        }
    }
    return nullptr;
}

bool WeaponCollection::IsWeaponBought(const std::string& weaponId) {
    const auto weapon = GetWeapon(weaponId);
    // An id found in no collection counts as not bought.
    return weapon && weapon->Check();
}

std::vector<WeaponCollection::Pair> WeaponCollection::GetWeapons(const Predicate& predicate) {
    std::vector<Pair> result;
    for (const auto& type : weaponTypes()) {
        // Taken by value so that the pair can be moved into the result without disturbing the
        // collection; the weapon itself stays shared.
        for (auto pair : *Base::PlayerModels::Get<WeaponCollection>(type)) {
            // An empty predicate accepts every weapon.
            if (!predicate || predicate(pair.first, pair.second)) {
                result.push_back(std::move(pair));
            }
        }
    }
    return result;
}

std::optional<std::string> WeaponCollection::FindRandomLockedWeaponId(const Predicate& predicate) {
    const auto candidates = GetWeapons([&](const std::string& id, const std::shared_ptr<Weapon>& weapon) {
        // The two named ids are left out of the draw. The caller's predicate comes last, so it
        // sees locked weapons and nothing else.
        return id != "Walls" && id != "TOBBLE_SPLIT_SYSTEM" && !weapon->Check() &&
               (!predicate || predicate(id, weapon));
    });
    // Must precede the draw, since an empty list has no valid index.
    if (candidates.empty()) {
        return std::nullopt;
    }
    // With 4 candidates the call is Range(0, 4) and the index must be 0 to 3, so this relies on
    // Range leaving out its upper bound.
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]
        .first;
}

std::optional<std::string> WeaponCollection::FindRandomTryForFreeWeaponId(const Predicate& predicate) {
    return FindRandomLockedWeaponId(
        [&predicate](const std::string& id, const std::shared_ptr<Weapon>& weapon) {
            // Excludes weapons by their class, not by requirement type, and then applies the
            // caller's predicate. The locked check and the excluded ids come from
            // FindRandomLockedWeaponId.
            return dynamic_cast<const WeaponSlots*>(weapon.get()) == nullptr &&
                   (!predicate || predicate(id, weapon));
        });
}

}  // namespace Game::BusinessLogic::Models
