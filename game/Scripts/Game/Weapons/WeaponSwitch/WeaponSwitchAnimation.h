#pragma once

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/async/Task.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::WeaponSwitch {

// Plays a weapon's enter and exit timelines; weapon templates bind it, no code calls it. Each play
// is a task that ends when its director has stopped playing (checked on the per-frame update).
class WeaponSwitchAnimation final : public engine::ComponentT<WeaponSwitchAnimation> {
public:
    engine::Task<> PlayEnterAnimation();
    // Raises the pre-exit event, lets a running enter timeline finish, then plays the exit timeline.
    engine::Task<> PlayExitAnimation();
    // Done at once without a director (or when it is gone); a director destroyed while playing
    // counts as finished.
    static engine::Task<> PlayAnimation(engine::Ref<engine::PlayableDirector> director);

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(EnterAnimation);
        refs(ExitAnimation);
        refs(PreExitEvent);
    }

    engine::Ref<engine::PlayableDirector> EnterAnimation;
    engine::Ref<engine::PlayableDirector> ExitAnimation;
    engine::BoundEvent<> PreExitEvent;

private:
    static engine::Task<> WaitForEnd(engine::Ref<engine::PlayableDirector> director);
};

}  // namespace Game::Weapons::WeaponSwitch
