#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/ItemsLimiterModel.h"

namespace Game::Weapons::ElementsLimit {

// The limit of live objects of a weapon. Limits are class-wide, one model per weapon id made by the
// weapon's first limiter and kept for the run, so objects left in the arena still count when the
// weapon is selected again. A full list evicts its oldest object, or, with blockOnOverLimit, makes
// IsLimitPassed answer true so that spawners stop.
class WeaponItemsLimiter final : public engine::ComponentT<WeaponItemsLimiter> {
public:
    // Raised with the weapon id whenever a limiter starts.
    static engine::Event<const std::string&>& OnLimiterCreated();
    // The limiter enabled last, or nullptr.
    static WeaponItemsLimiter* Active();
    static void Active(WeaponItemsLimiter* limiter);

    // The live objects of the active limiter's weapon id, oldest first (empty without one).
    static std::vector<engine::GameObject*> Items();
    static int ItemsCount();
    // Appends the object to the list of its weapon id, first destroying the oldest object when the
    // list is full. KeyNotFoundException when the id has no model.
    static void Register(engine::GameObject& object);
    // KeyNotFoundException when the id has no model.
    static void Unregister(engine::GameObject& object);
    // Forgets every model and the active limiter (tests; the game keeps them for the run).
    static void ResetModels();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void DestroyAllItems();
    bool IsLimitPassed() const;
    const std::string& WeaponId() const { return weaponId; }

    int limit = 0;
    bool destroyItemsWithMe = false;
    bool blockOnOverLimit = false;

private:
    static std::unordered_map<std::string, ItemsLimiterModel>& ActiveLimiters();
    static ItemsLimiterModel& ModelOf(const std::string& weaponId);
    static ItemsLimiterModel* FindModel(const std::string& weaponId);

    std::string weaponId;
};

}  // namespace Game::Weapons::ElementsLimit
