#pragma once

#include <vector>

#include "engine/async/Sequence.h"
#include "engine/async/Tween.h"
#include "engine/math/Gradient.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGradient.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/HealthBar/KoColorData.h"

namespace Ui::HealthBar {

// The health bar's fill: a filled image tweened to the progress with an end marker riding on its
// edge, shine images that grow with the progress, and the grade colours of the fill and its shadow
// (two images tinted to the first keys, two gradient effects morphed key by key).
class ColoredProgressBar final : public engine::ComponentT<ColoredProgressBar> {
public:
    using KoColorData = Game::BusinessLogic::Descriptions::HealthBar::KoColorData;

    static constexpr const char* GradientKeyCountError =
        "Tween failed. Gradients have a different number of color keys.";

    ColoredProgressBar() = default;
    // A copy starts without running tweens.
    ColoredProgressBar(const ColoredProgressBar& other);
    ~ColoredProgressBar() override;

    // The template's parts.
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Image> circleShadowImage;
    std::vector<engine::Ref<engine::Image>> shineImages;
    engine::Ref<engine::UIGradient> progressFillGradient;
    engine::Ref<engine::UIGradient> progressShadowGradient;
    engine::Ref<engine::RectTransform> endMarkerTransform;

    float Progress() const { return progress; }
    void Progress(float value) { progress = value; }
    float ProgressDuration() const { return progressDuration; }
    float ColorChangeDuration() const { return colorChangeDuration; }
    float ShineCoefficient() const { return shineCoefficient; }

    void Setup(float progressDurationValue, float colorChangeDurationValue, float shineCoefficientValue);
    // Progress = value at once; the fill follows over the progress duration (out-quad).
    void SetProgressSmooth(float value);
    // Every shine image to the grade's shine colour with alpha shineCoefficient x value.
    void SetShineSmooth(const KoColorData& colorData, float value);
    // Both tints and both gradients to the grade's colours over the colour-change duration.
    void SetColorSmooth(const KoColorData& colorData);

    void ListRefs(engine::RefVisitor& refs) override;
    void OnDestroy() override;

private:
    void KillTweens();
    void PlaceEndMarker();

    float progress = 0.0f;
    float progressDuration = 1.0f;
    float colorChangeDuration = 1.0f;
    float shineCoefficient = 0.8f;
    engine::TweenPtr progressTween;
    std::shared_ptr<engine::Sequence> shineSequence;
    std::shared_ptr<engine::Sequence> colorSequence;
};

}  // namespace Ui::HealthBar
