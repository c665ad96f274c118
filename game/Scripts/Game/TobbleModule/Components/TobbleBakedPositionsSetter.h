#pragma once

#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::Components {

// One target of a baked pose: the part and the transform it goes to.
struct BakedPartData {
    TobbleBodyPartsEnum Part = TobbleBodyPartsEnum::Body;
    engine::Ref<engine::Transform> Transform;

    void ListRefs(engine::RefVisitor& refs) { refs(Transform); }
};

// Moves the current character's parts step by step, one physics step at a time, into a pose given by
// target transforms (the pogo's frame): interaction is off meanwhile, and the run ends applied when
// the pose is reached, failed when the attempts ran out first, or cancelled.
class TobbleBakedPositionsSetter : public engine::ComponentT<TobbleBakedPositionsSetter> {
public:
    static constexpr float ErrorThreshold = 0.01f;

    std::vector<BakedPartData> parts;
    engine::BoundEvent<> OnPositionsApplied;
    engine::BoundEvent<> OnFailed;
    engine::BoundEvent<> OnCancelled;

    int AttemptsCount() const { return attemptsCount; }
    bool IsRunning() const { return running; }

    // A new run replaces one still running.
    void ApplyPositions(int attempts);
    // Only a running positioning: stops it, gives interaction back, raises OnCancelled.
    void Cancel();
    bool IsPositioned() const;

    void OnDisable() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(parts);
        refs(OnPositionsApplied);
        refs(OnFailed);
        refs(OnCancelled);
    }

private:
    engine::Routine Positioning();
    void Step();
    void SetInteraction(bool enabled);
    static Tobble* Current();

    engine::RoutineHandle routine;
    int attemptsCount = 0;
    bool running = false;
    bool interactionOff = false;
};

}  // namespace Game::TobbleModule::Components
