#pragma once

#include <optional>

#include "engine/math/AnimationCurve.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveContent.h"

namespace Game::Effects::AnimationCurveLibrary {

// One curve set of the animation-curve library, made in the editor and read-only at run time. Only the
// position part is here so far: how long a move takes and the curves (over progress 0..1, giving the
// fraction of the way covered) that the curve-path move future follows.
class DynamicData {
public:
    // The straight curve from (0, 0) to (1, 1) that stands in for a missing position curve.
    static const engine::AnimationCurve& Linear();

    float TransformDuration() const { return transformDuration; }
    const engine::AnimationCurve& PositionCurve() const { return positionCurve ? *positionCurve : Linear(); }
    // The x curve while the move is uniform, else its own y curve.
    const engine::AnimationCurve& PositionYCurve() const {
        if (isUniformTransform) {
            return PositionCurve();
        }
        return positionYCurve ? *positionYCurve : Linear();
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("isUniformTransform", isUniformTransform);
        reader.Field("positionCurve", positionCurve);
        reader.Field("positionYCurve", positionYCurve);
        reader.Field("transformDuration", transformDuration);
    }

    bool isUniformTransform = true;
    std::optional<engine::AnimationCurve> positionCurve;
    std::optional<engine::AnimationCurve> positionYCurve;
    float transformDuration = 0.0f;
};

}  // namespace Game::Effects::AnimationCurveLibrary
