#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherBase.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/LaunchersContainer.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

namespace Game::Weapons::Typical::Launchers {

// Launches the next step of a cyclic sequence of launcher groups on each launch; with
// `resetOnManipulationStarted` a new touch on the weapon starts it again at the first step. It owns
// the steps' launchers: they are bound, stopped and dropped with it. An empty sequence launches
// nothing (and says so once).
class SequenceLauncher final : public LauncherBase {
public:
    bool resetOnManipulationStarted = false;
    std::vector<LaunchersContainer> sequence;

    SequenceLauncher() = default;
    SequenceLauncher(const SequenceLauncher& other)
        : LauncherBase(other),
          resetOnManipulationStarted(other.resetOnManipulationStarted),
          sequence(other.sequence) {}
    ~SequenceLauncher() override;

    void Init(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    void Launch(bool isRevert) override;
    void Drop() override;
    std::unique_ptr<LauncherBase> Clone() const override { return std::make_unique<SequenceLauncher>(*this); }
    void ListRefs(engine::RefVisitor& refs) override;

    int CurrentIndex() const { return currentIndex; }

protected:
    void OnStop() override;

private:
    void Unsubscribe();
    void OnManipulationStarted(bool isStarted, bool hold);

    engine::Ref<WeaponItem> weaponItem;
    int currentIndex = 0;
    bool warnedEmpty = false;
};

}  // namespace Game::Weapons::Typical::Launchers
