#pragma once

#include <memory>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/async/Routine.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Plays a timeline on the current character for weapons and scene objects: the body timeline is
// stopped, the state forced to InAir and the timeline played; onStart before and onEnd once the
// character stops playing. While the static disable is set the component does nothing.
class TobblePlayTimeline : public engine::ComponentT<TobblePlayTimeline> {
public:
    static inline bool disable = false;

    std::shared_ptr<engine::TimelineAsset> defaultTimeline;
    bool force = true;
    bool loop = true;
    bool playOnEnable = false;
    bool stopOnDisable = false;
    engine::BoundEvent<> onStart;
    engine::BoundEvent<> onEnd;

    void Play();
    void Play(const std::shared_ptr<engine::TimelineAsset>& timeline);
    void Stop();
    // Clears the character's custom timeline, stops its body timeline and forces InAir (not while
    // disable is set or without a character).
    static void ResetTimeline(Tobble* tobble);

    Tobble* GetTobble() const { return tobble; }

    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Routine PlayRoutine(std::shared_ptr<engine::TimelineAsset> timeline);
    // The character found at enable while it is still the current one.
    Tobble* LiveTobble() const;

    Tobble* tobble = nullptr;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
