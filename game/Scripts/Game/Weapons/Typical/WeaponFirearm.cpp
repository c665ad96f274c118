/*
 * Continuous fire runs on two counters: Fire first uses up the recycle pause, then the burst, and
 * Recycle refills both and resets the launchers. Prepare ends in a Recycle, so the first burst
 * comes after a full pause. Shoot launches at once and leaves both counters alone.
 */
#include "game/Scripts/Game/Weapons/Typical/WeaponFirearm.h"

#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"

namespace Game::Weapons::Typical {

WeaponFirearm::WeaponFirearm(const WeaponFirearm& other)
    : engine::ComponentT<WeaponFirearm>(other),
      weaponItem(other.weaponItem),
      shootingTime(other.shootingTime),
      recycleDuration(other.recycleDuration),
      recycleAudioSource(other.recycleAudioSource) {
    launchers.reserve(other.launchers.size());
    for (const auto& launcher : other.launchers) {
        if (launcher == nullptr) {
            launchers.emplace_back();
            continue;
        }
        // Clone returns the base type; the cast relies on a Launcher cloning to a Launcher. Null
        // slots are kept above, so positions match the source.
        std::unique_ptr<Launchers::LauncherBase> copy = launcher->Clone();
        launchers.emplace_back(static_cast<Launchers::Launcher*>(copy.release()));
    }
}

WeaponFirearm::~WeaponFirearm() = default;

void WeaponFirearm::Awake() {
    BindLaunchers();
}

void WeaponFirearm::BindLaunchers() {
    WeaponItem* item = weaponItem.Get();
    boundConfig = item != nullptr ? item->Config() : nullptr;
    bound = true;
    for (const auto& launcher : launchers) {
        if (launcher != nullptr) {
            launcher->Init(this, item, boundConfig);
        }
    }
}

void WeaponFirearm::EnsureBound() {
    WeaponItem* item = weaponItem.Get();
    // Records are compared by pointer, so changing values inside the same record does not bind
    // again. Without an item the present binding stays.
    if (!bound || (item != nullptr && item->Config() != boundConfig)) {
        BindLaunchers();
    }
}

void WeaponFirearm::OnDestroy() {
    for (const auto& launcher : launchers) {
        if (launcher != nullptr) {
            launcher->Drop();
        }
    }
}

void WeaponFirearm::Prepare() {
    EnsureBound();
    for (const auto& launcher : launchers) {
        if (launcher != nullptr) {
            launcher->Prepare();
        }
    }
    Recycle();
}

void WeaponFirearm::Fire() {
    const float deltaTime = engine::Time::DeltaTime();
    // The frame that uses up the pause fires nothing and its surplus is not carried over: with
    // 0.05 seconds left and frames of 0.02, three frames are silent and the fourth fires.
    if (recycleRestTime > 0.0f) {
        recycleRestTime -= deltaTime;
        return;
    }
    EnsureBound();
    shootingRestTime -= deltaTime;
    for (const auto& launcher : launchers) {
        if (launcher != nullptr) {
            launcher->Fire(deltaTime);
        }
    }
    // Checked after the launchers have fired, so the frame that ends a burst still shoots. With a
    // shootingTime of zero, each firing frame is followed by a recycle.
    if (shootingRestTime <= 0.0f) {
        Recycle();
    }
}

void WeaponFirearm::Shoot(bool isRevert) {
    EnsureBound();
    for (const auto& launcher : launchers) {
        if (launcher != nullptr) {
            launcher->Launch(isRevert);
        }
    }
}

void WeaponFirearm::Stop() {
    for (const auto& launcher : launchers) {
        if (launcher != nullptr) {
            launcher->Stop();
        }
    }
}

void WeaponFirearm::Recycle() {
    recycleRestTime = recycleDuration;
    shootingRestTime = shootingTime;
    if (engine::AudioSource* source = recycleAudioSource.Get()) {
        source->Play();
    }
    for (const auto& launcher : launchers) {
        if (launcher != nullptr) {
            launcher->Reset();
        }
    }
}

void WeaponFirearm::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    refs(weaponItem);
    refs(recycleAudioSource);
    for (const auto& launcher : launchers) {
        if (launcher != nullptr) {
            launcher->ListRefs(refs);
        }
    }
}

}  // namespace Game::Weapons::Typical
