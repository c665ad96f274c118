#pragma once

#include <optional>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveContent.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::Effects::AnimationCurveLibrary {

// One curve set of the animation-curve library, made in the editor and read-only at run time: the
// targets, durations and curves (over progress 0..1) of a scale, move, rotation and fade, and named
// delays. A missing position, rotation or alpha curve reads as Linear, a missing scale curve as
// HorizontalOne.
class DynamicData {
public:
    using DelayParametersDictionary = ::Utils::Collections::SerializableDictionary<std::string, float>;

    // The straight curve from (0, 0) to (1, 1).
    static const engine::AnimationCurve& Linear();
    // The curve of constant value 1.
    static const engine::AnimationCurve& HorizontalOne();

    const DelayParametersDictionary& DelayParameters() const { return delayParametersDictionary; }
    float ScaleDuration() const { return scaleDuration; }
    float TransformDuration() const { return transformDuration; }
    float RotationDuration() const { return rotationDuration; }
    float AlphaDuration() const { return alphaDuration; }
    const engine::Vector3& EndPosition() const { return endPosition; }
    const engine::Vector3& EndRotation() const { return endRotation; }
    const engine::Vector3& EndScale() const { return endScale; }
    const engine::Color& EndColor() const { return endColor; }

    const engine::AnimationCurve& ScaleCurve() const { return scaleCurve ? *scaleCurve : HorizontalOne(); }
    // The scale curve while the scale is uniform, else its own y curve.
    const engine::AnimationCurve& ScaleYCurve() const {
        if (isUniformScale) {
            return ScaleCurve();
        }
        return scaleYCurve ? *scaleYCurve : HorizontalOne();
    }
    const engine::AnimationCurve& PositionCurve() const { return positionCurve ? *positionCurve : Linear(); }
    // The x curve while the move is uniform, else its own y curve.
    const engine::AnimationCurve& PositionYCurve() const {
        if (isUniformTransform) {
            return PositionCurve();
        }
        return positionYCurve ? *positionYCurve : Linear();
    }
    const engine::AnimationCurve& RotationCurve() const { return rotationCurve ? *rotationCurve : Linear(); }
    const engine::AnimationCurve& AlphaCurve() const { return alphaCurve ? *alphaCurve : Linear(); }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("endScale", endScale);
        reader.Field("isUniformScale", isUniformScale);
        reader.Field("scaleCurve", scaleCurve);
        reader.Field("scaleYCurve", scaleYCurve);
        reader.Field("scaleDuration", scaleDuration);
        reader.Field("endPosition", endPosition);
        reader.Field("isUniformTransform", isUniformTransform);
        reader.Field("positionCurve", positionCurve);
        reader.Field("positionYCurve", positionYCurve);
        reader.Field("transformDuration", transformDuration);
        reader.Field("endRotation", endRotation);
        reader.Field("rotationCurve", rotationCurve);
        reader.Field("rotationDuration", rotationDuration);
        reader.Field("endColor", endColor);
        reader.Field("alphaCurve", alphaCurve);
        reader.Field("alphaDuration", alphaDuration);
        reader.Field("delayParametersDictionary", delayParametersDictionary);
    }

    engine::Vector3 endScale{0.0f, 0.0f, 0.0f};
    bool isUniformScale = true;
    std::optional<engine::AnimationCurve> scaleCurve;
    std::optional<engine::AnimationCurve> scaleYCurve;
    float scaleDuration = 0.0f;
    engine::Vector3 endPosition{0.0f, 0.0f, 0.0f};
    bool isUniformTransform = true;
    std::optional<engine::AnimationCurve> positionCurve;
    std::optional<engine::AnimationCurve> positionYCurve;
    float transformDuration = 0.0f;
    engine::Vector3 endRotation{0.0f, 0.0f, 0.0f};
    std::optional<engine::AnimationCurve> rotationCurve;
    float rotationDuration = 0.0f;
    engine::Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::optional<engine::AnimationCurve> alphaCurve;
    float alphaDuration = 0.0f;
    DelayParametersDictionary delayParametersDictionary;
};

}  // namespace Game::Effects::AnimationCurveLibrary
