/*
 * Hides magazine cartridges as shots are fired and brings them back through a per-frame future.
 * Launch walks patronIndex through patrons. Reset hides them all, rewinds the counters and leaves
 * the showing to RefillStep, called once directly and then from the update loop held in refill.
 * That loop captures this, so the destructor, Stop, Drop and a new Reset cancel it through the
 * refill handle.
 */
#include "game/Scripts/Game/Weapons/Typical/Launchers/LauncherWithMagAnimation.h"

#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Game::Weapons::Typical::Launchers {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::UpdateLoopFuture;

// The shot counters and the refill handle are left out: a clone starts at the first cartridge, and
// the running loop belongs to the source object.
LauncherWithMagAnimation::LauncherWithMagAnimation(const LauncherWithMagAnimation& other)
    : Launcher(other),
      patrons(other.patrons),
      fakePatronsBetween(other.fakePatronsBetween),
      recycleDelayBetweenPatrons(other.recycleDelayBetweenPatrons),
      recycleDelay(other.recycleDelay) {}

LauncherWithMagAnimation::~LauncherWithMagAnimation() {
    if (refill != nullptr && !refill->isFinished()) {
        refill->Cancel();
    }
}

void LauncherWithMagAnimation::Launch(bool isRevert) {
    Launcher::Launch(isRevert);
    if (patronIndex < static_cast<int>(patrons.size())) {
        ++fakePatronCount;
        // With fakePatronsBetween at 2, counts 1 and 2 change nothing; count 3 hides a cartridge
        // and restarts the count.
        if (fakePatronCount > fakePatronsBetween) {
            if (engine::GameObject* patron = patrons[static_cast<std::size_t>(patronIndex)].Get()) {
                patron->SetActive(false);
            }
            // The index moves on even when the object is gone, so a missing cartridge still uses
            // up its turn.
            ++patronIndex;
            fakePatronCount = 0;
        }
    }
}

void LauncherWithMagAnimation::Reset() {
    Launcher::Reset();
    EndRefill();
    Modules::General::CustomDebug::Log("Launcher: Was Run!!!");
    for (const auto& patron : patrons) {
        if (engine::GameObject* object = patron.Get()) {
            object->SetActive(false);
        }
    }
    patronIndex = 0;
    fakePatronCount = 0;
    refillNext = 0;
    refillWait = recycleDelay > 0.0f ? recycleDelay : 0.0f;
    // With no delays the whole magazine is shown here and no future is needed.
    if (RefillStep(0.0f)) {
        return;
    }
    refill = FutureUtils::UpdateLoop([this](UpdateLoopFuture* future) {
        if (RefillStep(engine::Time::DeltaTime())) {
            future->Complete();
        }
    });
    refill->Run();
}

bool LauncherWithMagAnimation::RefillStep(float deltaTime) {
    refillWait -= deltaTime;
    // A long frame can show several: with a wait and a spacing of 0.25, a delta of 0.5 leaves
    // -0.25, shows two and stops at 0.25.
    while (refillWait <= 0.0f && refillNext < patrons.size()) {
        if (engine::GameObject* patron = patrons[refillNext].Get()) {
            patron->SetActive(true);
        }
        ++refillNext;
        if (recycleDelayBetweenPatrons > 0.0f) {
            refillWait += recycleDelayBetweenPatrons;
        }
    }
    // The spacing added after the last cartridge must also run out before the refill counts as
    // over.
    return refillNext >= patrons.size() && refillWait <= 0.0f;
}

void LauncherWithMagAnimation::EndRefill() {
    if (refill != nullptr) {
        // The member is cleared before Cancel runs, while the local handle keeps the future alive
        // for the call.
        auto running = std::move(refill);
        refill = nullptr;
        if (!running->isFinished()) {
            running->Cancel();
        }
    }
}

void LauncherWithMagAnimation::Stop() {
    Launcher::Stop();
    if (refill != nullptr) {
        EndRefill();
        Modules::General::CustomDebug::Log("Launcher: Was Stopped!!!");
    }
}

void LauncherWithMagAnimation::Drop() {
    EndRefill();
    Launcher::Drop();
}

void LauncherWithMagAnimation::ListRefs(engine::RefVisitor& refs) {
    Launcher::ListRefs(refs);
    for (auto& patron : patrons) {
        refs(patron);
    }
}

}  // namespace Game::Weapons::Typical::Launchers
