#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Common {

// Blinks PulseObject: active for ActiveDuration, inactive for InactiveDuration, over and over from
// the moment the component is enabled.
class CommonSceneObjectActivationRepeater : public engine::ComponentT<CommonSceneObjectActivationRepeater> {
public:
    float ActiveDuration = 0.0f;
    float InactiveDuration = 0.0f;
    engine::Ref<engine::Transform> PulseObject;

    void OnEnable() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Routine Pulse();
};

}  // namespace Common
