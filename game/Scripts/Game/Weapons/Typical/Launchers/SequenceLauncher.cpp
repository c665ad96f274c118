/*
 * Steps through a cyclic list of launcher groups and passes binding, stopping and dropping on to
 * them. Launch advances currentIndex, and the weapon's manipulation event can rewind it. The event
 * handler is registered with this, so a new Init, Drop and the destructor remove it through
 * Unsubscribe.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/SequenceLauncher.h"

#include "engine/base/Log.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Typical::Launchers {

SequenceLauncher::~SequenceLauncher() {
    Unsubscribe();
}

void SequenceLauncher::Init(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    // Has to run before weaponItem is overwritten, because Unsubscribe works on the stored item.
    Unsubscribe();
    weaponItem = item;
    if (resetOnManipulationStarted && item != nullptr) {
        item->OnWeaponManipulationStarted.Add(this, &SequenceLauncher::OnManipulationStarted);
    }
    for (auto& step : sequence) {
        step.Launchers.InitAll(item, config);
    }
}

void SequenceLauncher::Launch(bool isRevert) {
    if (sequence.empty()) {
        if (!warnedEmpty) {
            warnedEmpty = true;
            engine::Log::Warning("[SequenceLauncher] the sequence has no steps; nothing is launched");
        }
        return;
    }
    sequence[static_cast<std::size_t>(currentIndex)].Launchers.LaunchAll(isRevert);
    // Three steps run as 0, 1, 2, 0; the empty check above keeps the divisor from being zero.
    currentIndex = (currentIndex + 1) % static_cast<int>(sequence.size());
}

// Covers the whole sequence, not just the current step, since launchers from earlier steps may
// still be at work.
void SequenceLauncher::OnStop() {
    for (auto& step : sequence) {
        for (const auto& launcher : step.Launchers.Items()) {
            if (launcher != nullptr) {
                launcher->Stop();
            }
        }
    }
}

void SequenceLauncher::Drop() {
    // A repeated Drop ends here, so the steps are not dropped twice through this path.
    if (dropped()) {
        return;
    }
    LauncherBase::Drop();
    Unsubscribe();
    for (auto& step : sequence) {
        step.Launchers.DropAll();
    }
}

void SequenceLauncher::Unsubscribe() {
    if (WeaponItem* item = weaponItem.Get()) {
        item->OnWeaponManipulationStarted.Remove(this, &SequenceLauncher::OnManipulationStarted);
    }
}

void SequenceLauncher::OnManipulationStarted(bool isStarted, bool /*hold*/) {
    // Only the start of a touch rewinds; its end leaves the position alone.
    if (isStarted) {
        currentIndex = 0;
    }
}

void SequenceLauncher::ListRefs(engine::RefVisitor& refs) {
    for (auto& step : sequence) {
        step.Launchers.ListRefs(refs);
    }
}

}  // namespace Game::Weapons::Typical::Launchers
