/*
 * Keeps the live objects of each weapon id in a shared list and holds that list to a limit. Start
 * makes the model of an id, Register and Unregister find it through the id read from the object,
 * and Items reads the one that belongs to the active limiter. Models and active limiter are
 * statics shared by all limiters, so a limiter must have started before objects of its id are
 * registered. List entries can turn empty while they are stored, so the code that counts them
 * skips or sweeps those first.
 */
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::Weapons::ElementsLimit {

namespace {
// A function-local static is built on first use, so it is ready whatever the order in which other
// statics are set up.
engine::Ref<WeaponItemsLimiter>& ActiveRef() {
    static engine::Ref<WeaponItemsLimiter> active;
    return active;
}

std::string WeaponIdOf(const engine::GameObject& object) {
    return Utils::WeaponInitializationUtils::GetWeaponIdentifier(object.GetTransform());
}
}  // namespace

engine::Event<const std::string&>& WeaponItemsLimiter::OnLimiterCreated() {
    static engine::Event<const std::string&> created;
    return created;
}

WeaponItemsLimiter* WeaponItemsLimiter::Active() {
    return ActiveRef().Get();
}

void WeaponItemsLimiter::Active(WeaponItemsLimiter* limiter) {
    ActiveRef() = limiter;
}

std::unordered_map<std::string, ItemsLimiterModel>& WeaponItemsLimiter::ActiveLimiters() {
    static std::unordered_map<std::string, ItemsLimiterModel> models;
    return models;
}

ItemsLimiterModel* WeaponItemsLimiter::FindModel(const std::string& id) {
    auto& models = ActiveLimiters();
    const auto found = models.find(id);
    return found != models.end() ? &found->second : nullptr;
}

ItemsLimiterModel& WeaponItemsLimiter::ModelOf(const std::string& id) {
    if (ItemsLimiterModel* model = FindModel(id)) {
        return *model;
    }
    // Register, Unregister and DestroyAllItems need a model and get this exception without one;
    // callers that can do without use FindModel.
    throw engine::KeyNotFoundException::ForKey(id);
}

std::vector<engine::GameObject*> WeaponItemsLimiter::Items() {
    std::vector<engine::GameObject*> live;
    WeaponItemsLimiter* active = Active();
    const ItemsLimiterModel* model = active != nullptr ? FindModel(active->weaponId) : nullptr;
    if (model != nullptr) {
        for (const auto& item : model->Items) {
            if (engine::GameObject* object = item.Get()) {
                live.push_back(object);
            }
        }
    }
    return live;
}

// Builds the whole list to count it, so a caller that needs both should take the size of Items.
int WeaponItemsLimiter::ItemsCount() {
    return static_cast<int>(Items().size());
}

void WeaponItemsLimiter::Register(engine::GameObject& object) {
    ItemsLimiterModel& model = ModelOf(WeaponIdOf(object));
    auto& items = model.Items;
    // Empty entries go first, so that destroyed objects take up no room and the front is the
    // oldest live object.
    items.erase(std::remove_if(items.begin(), items.end(), [](const auto& item) { return !item; }),
                items.end());
    // A limit of 0 or less never evicts. With a limit of 3 and three live objects, the first is
    // destroyed and the new one makes three again.
    if (model.ItemsLimit > 0 && static_cast<int>(items.size()) >= model.ItemsLimit) {
        const engine::Ref<engine::GameObject> oldest = items.front();
        // The entry leaves the list before the destruction, so an Unregister that follows from it
        // finds nothing more to remove. `oldest` is a copy because the erase ends the life of the
        // front element.
        items.erase(items.begin());
        engine::Object::Destroy(oldest);
    }
    items.emplace_back(&object);
}

void WeaponItemsLimiter::Unregister(engine::GameObject& object) {
    auto& items = ModelOf(WeaponIdOf(object)).Items;
    // An object that is not in the list, such as one already evicted, changes nothing here.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&object](const auto& item) { return !item || item.Get() == &object; }),
                items.end());
}

void WeaponItemsLimiter::ResetModels() {
    ActiveLimiters().clear();
    ActiveRef() = nullptr;
}

void WeaponItemsLimiter::OnEnable() {
    Active(this);
}

void WeaponItemsLimiter::Start() {
    weaponId = WeaponIdOf(GetGameObject());
    // An existing model is left as it is: if the first limiter set 3, a later one with 5 still
    // works with 3 and with the objects already listed.
    ActiveLimiters().try_emplace(weaponId, limit, blockOnOverLimit);
    // The local copy keeps the id valid for all listeners, even if one of them destroys this
    // limiter.
    const std::string id = weaponId;
    OnLimiterCreated().Invoke(id);
}

void WeaponItemsLimiter::OnDisable() {
    auto switcher = GameServices::GameServicesHub::WeaponSwitcher();
    WeaponItem* inHand = switcher ? switcher->ActiveWeapon() : nullptr;
    // Once another weapon is in hand, the active limiter may already be that weapon's, so neither
    // the objects nor the active entry is touched.
    if (inHand == nullptr || inHand->Id() != weaponId) {
        return;
    }
    if (destroyItemsWithMe) {
        DestroyAllItems();
    }
    Active(nullptr);
}

void WeaponItemsLimiter::DestroyAllItems() {
    auto& items = ModelOf(weaponId).Items;
    // Walks a copy, because destroying an object can lead to Unregister, which erases from `items`
    // during the loop.
    const auto doomed = items;
    for (const auto& item : doomed) {
        if (item) {
            engine::Object::Destroy(item);
        }
    }
    items.clear();
}

bool WeaponItemsLimiter::IsLimitPassed() const {
    const ItemsLimiterModel* model = FindModel(weaponId);
    // The blocking flag is this limiter's own, while the limit compared below is the model's, set
    // by the first limiter of the id.
    if (model == nullptr || !blockOnOverLimit) {
        return false;
    }
    int live = 0;
    for (const auto& item : model->Items) {
        live += item ? 1 : 0;
    }
    // With a limit of 2, the second live object makes this true. A limit of 0 is passed at once
    // here, whereas Register takes it as no limit.
    return live >= model->ItemsLimit;
}

}  // namespace Game::Weapons::ElementsLimit

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Game::Weapons::ElementsLimit::WeaponItemsLimiter::ResetModels);

}  // namespace
