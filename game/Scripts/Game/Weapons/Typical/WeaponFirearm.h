#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/Launcher.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical {

// Drives a firearm's barrel launchers: single shots (Shoot), and the continuous-fire cycle (Prepare,
// then Fire every frame, Stop) in bursts of `shootingTime` seconds with `recycleDuration` seconds of
// recycle between them.
//
// The launchers are bound to the item and its record when the component wakes, and bound again
// before they fire whenever the item's record is no longer the one they were bound with (the item
// gets its record in Initialize, after the weapon object was made).
class WeaponFirearm : public engine::ComponentT<WeaponFirearm> {
public:
    engine::Ref<WeaponItem> weaponItem;
    float shootingTime = 0.0f;
    float recycleDuration = 0.0f;
    engine::Ref<engine::AudioSource> recycleAudioSource;
    std::vector<std::unique_ptr<Launchers::Launcher>> launchers;

    WeaponFirearm() = default;
    // Settings are copied and the launchers cloned; run-time state is not.
    WeaponFirearm(const WeaponFirearm& other);
    ~WeaponFirearm() override;

    void Awake() override;
    void OnDestroy() override;

    virtual void Prepare();
    // One frame of continuous fire.
    virtual void Fire();
    virtual void Shoot(bool isRevert);
    virtual void Stop();
    virtual void Recycle();

    float RecycleRestTime() const { return recycleRestTime; }
    float ShootingRestTime() const { return shootingRestTime; }

    // Adds a launcher, for template builders.
    template <class T>
    T* AddLauncher(std::unique_ptr<T> launcher) {
        T* added = launcher.get();
        launchers.push_back(std::move(launcher));
        return added;
    }

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void BindLaunchers();
    void EnsureBound();

    float recycleRestTime = 0.0f;
    float shootingRestTime = 0.0f;
    bool bound = false;
    std::shared_ptr<WeaponItem::WeaponConfig> boundConfig;
};

}  // namespace Game::Weapons::Typical
