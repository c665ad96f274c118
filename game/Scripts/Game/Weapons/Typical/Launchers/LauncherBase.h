#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace engine {
class RefVisitor;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::Weapons {
class WeaponItem;
}

namespace Game::Weapons::Typical::Launchers {

// What a weapon component fires when something happens to it (a shot, a hit, a start). A launcher is
// a plain object owned by exactly one holder: the holder calls Init once with its weapon, Launch with
// the weapon's mirrored state when its event happens, and Drop when it is destroyed.
//
// A holder's copy clones its launchers (Clone) and lets them remap their scene references with the
// holder's own ListRefs, so a copied weapon's launchers act on the copy's objects.
class LauncherBase : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    LauncherBase() = default;
    ~LauncherBase() override = default;
    LauncherBase& operator=(const LauncherBase&) = delete;

    // The contract's stop: it reaches only the kinds that override OnStop. Kinds with a stop of their
    // own (the barrel launcher, the vibration, the timeline) declare their own Stop, which hides this
    // one: a holder reaches it only through a reference of that kind.
    void Stop() { OnStop(); }
    virtual void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) = 0;
    // isRevert: the weapon is mirrored; what the launcher orients turns by 180 degrees.
    virtual void Launch(bool isRevert) = 0;

    // A copy of the settings only (no run-time state, no drop handlers).
    virtual std::unique_ptr<LauncherBase> Clone() const = 0;
    // The scene references of the settings, for the holder's ListRefs.
    virtual void ListRefs(engine::RefVisitor& refs);

protected:
    // What the contract's Stop does; nothing by default.
    virtual void OnStop() {}

    // Settings are copied by the kinds' copy constructors; the dropped state and handlers never are.
    LauncherBase(const LauncherBase& /*other*/) : DroppableItemBase() {}
};

}  // namespace Game::Weapons::Typical::Launchers
