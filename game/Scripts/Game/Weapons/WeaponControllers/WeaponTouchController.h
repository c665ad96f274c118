#pragma once

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/Touch/ITouchHandler.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Common/Touch/TouchHandler.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/IWeaponTouchController.h"
#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::WeaponControllers {

// The base of the touch controllers: checks the item and settings kinds it drives and registers
// itself with the multitouch service from Initialize to Deinitialize (or its destruction). Handlers
// get screen positions; GetTouchWorldPos turns them into points of the game's camera at z 0.
// The item is held weakly: a weapon object destroyed before the controller is simply gone.
template <class TItem, class TSettings>
class WeaponTouchController : public IWeaponTouchController, public Common::Touch::ITouchHandler {
public:
    WeaponTouchController(std::string itemTypeName, std::string settingsTypeName)
        : itemName(std::move(itemTypeName)), settingsName(std::move(settingsTypeName)) {}
    WeaponTouchController(const WeaponTouchController&) = delete;
    WeaponTouchController& operator=(const WeaponTouchController&) = delete;
    ~WeaponTouchController() override { Unregister(); }

    float GetActiveTime() const override { return 0.0f; }

    void Initialize(Weapons::WeaponItem* item,
                    const std::shared_ptr<WeaponControllerSettings>& value) override {
        auto* typedItem = dynamic_cast<TItem*>(item);
        if (typedItem == nullptr) {
            throw engine::InvalidCastException("WeaponTouchContriller Item is not " + itemName);
        }
        weaponItem = engine::Ref<TItem>(typedItem);
        auto typedSettings = std::dynamic_pointer_cast<TSettings>(value);
        if (!typedSettings) {
            throw engine::InvalidCastException("WeaponTouchContriller Settings is not " + settingsName);
        }
        settings = std::move(typedSettings);
        Register();
    }

    void Deinitialize() override { Unregister(); }

    int Priority() const override { return priority; }
    void SetPriority(int value) { priority = value; }
    TItem* WeaponItem() const { return weaponItem.Get(); }
    const std::shared_ptr<TSettings>& Settings() const { return settings; }
    bool Registered() const { return registered; }
    // Off for controllers driven by another controller (the barrels of a multi-barrel gun): they
    // take no fingers of their own.
    void SetRegistersItself(bool value) { registersItself = value; }

    virtual void RemoveWeaponItem(engine::GameObject*) {}

    static engine::Vector3 GetTouchWorldPos(const engine::Vector2& screenPosition) {
        return Common::Touch::TouchHandler::GetTouchWorldPos(screenPosition);
    }
    static engine::Vector2 GetTouchWorldPos2(const engine::Vector2& screenPosition) {
        const engine::Vector3 world = GetTouchWorldPos(screenPosition);
        return {world.x, world.y};
    }

protected:
    // Makes the item's object at its first present spawn transform, offset by the touch's world point
    // (kept in touchTransform) when the settings use the touch position; null when no transform is
    // present. For items that spawn by touch (SpawnTransforms, Spawn) with such settings.
    engine::GameObject* SpawnAtFirstTransform(TItem& item, const engine::Vector2& position,
                                              engine::Vector3& touchTransform) {
        for (const auto& at : item.SpawnTransforms()) {
            if (settings->UseTouchPosition()) {
                touchTransform = GetTouchWorldPos(position);
            }
            if (engine::Transform* spawnTransform = at.Get(); spawnTransform != nullptr) {
                return item.Spawn(spawnTransform, touchTransform);
            }
        }
        return nullptr;
    }

    engine::Ref<TItem> weaponItem;
    std::shared_ptr<TSettings> settings;
    int priority = 0;

private:
    void Register() {
        if (registered || !registersItself) {
            return;
        }
        if (auto service = GameServices::GameServicesHub::MultitouchInputService()) {
            service->RegisterHandler(this);
            touchService = service;
            registered = true;
        }
    }
    // Leaves the service it registered with (held weakly: no service lookup while services go).
    void Unregister() {
        if (!registered) {
            return;
        }
        registered = false;
        if (auto service = touchService.lock()) {
            service->UnRegisterHandler(this);
        }
        touchService.reset();
    }

    std::string itemName;
    std::string settingsName;
    bool registered = false;
    bool registersItself = true;
    std::weak_ptr<Common::Touch::MultitouchInputService> touchService;
};

}  // namespace Game::Weapons::WeaponControllers
