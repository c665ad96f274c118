/*
 * Moves a bar's fill, shine and colours with tweens. Progress, shine and colour each have their
 * own slot: a setter kills the tween in its slot and starts another, so the three can overlap
 * without stopping one another. Durations and the shine coefficient are read when a setter runs,
 * so Setup affects only later calls. Images and gradients that aren't wired are skipped.
 * KillTweens ends whatever is running when the component is destroyed, since the progress callback
 * points back to it.
 */
#include "game/Scripts/Ui/HealthBar/ColoredProgressBar.h"

#include <memory>
#include <vector>

#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace Ui::HealthBar {

namespace {

// One gradient effect moving from its present colour keys towards a grade's keys.
struct GradientMorph {
    // Looked up again on each write, so an effect that disappears during the tween is simply
    // skipped.
    engine::Ref<engine::UIGradient> effect;
    std::vector<engine::GradientColorKey> start;
    // The keys handed to the effect. In a tween they begin as a copy of start and only their
    // colours change, so the key positions stay those of the present gradient.
    std::vector<engine::GradientColorKey> result;
    std::vector<engine::GradientColorKey> target;
    // False when the key counts differ: result then already holds the target keys, and the first
    // Write shows them without a transition.
    bool tweened = true;

    void Write(float t) {
        engine::UIGradient* gradient = effect.Get();
        if (gradient == nullptr) {
            return;
        }
        if (tweened) {
            // Indexing start and target by result's size works because MakeMorph leaves tweened
            // set only for equal counts. At t = 0.25 a channel going from 0 to 1 is at 0.25.
            for (std::size_t i = 0; i < result.size(); ++i) {
                result[i].color = engine::Color::LerpUnclamped(start[i].color, target[i].color, t);
            }
        }
        // Edits a copy of the current gradient and sets it back, so everything but the colour keys
        // is kept.
        engine::Gradient value = gradient->GetGradient();
        value.SetColorKeys(result);
        gradient->SetGradient(value);
    }
};

// effect must not be null; SetColorSmooth checks that before calling.
GradientMorph MakeMorph(engine::UIGradient* effect, const engine::Gradient& targetGradient) {
    GradientMorph morph;
    morph.effect = effect;
    morph.start = effect->GetGradient().ColorKeys();
    morph.target = targetGradient.ColorKeys();
    if (morph.start.size() == morph.target.size()) {
        morph.result = morph.start;
    } else {
        engine::Log::Error(ColoredProgressBar::GradientKeyCountError);
        morph.result = morph.target;
        morph.tweened = false;
    }
    return morph;
}

engine::Color FirstKeyColor(const engine::Gradient& gradient) {
    const auto& keys = gradient.ColorKeys();
    // A gradient without keys tints white, because front() on an empty list is undefined.
    return keys.empty() ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : keys.front().color;
}

}  // namespace

// The tween pointers are left out on purpose: shared, they would let the copy's KillTweens stop
// the original's animation. A new setting has to be added here by hand.
ColoredProgressBar::ColoredProgressBar(const ColoredProgressBar& other)
    : engine::ComponentT<ColoredProgressBar>(other),
      progressImage(other.progressImage),
      fillImage(other.fillImage),
      circleShadowImage(other.circleShadowImage),
      shineImages(other.shineImages),
      progressFillGradient(other.progressFillGradient),
      progressShadowGradient(other.progressShadowGradient),
      endMarkerTransform(other.endMarkerTransform),
      progress(other.progress),
      progressDuration(other.progressDuration),
      colorChangeDuration(other.colorChangeDuration),
      shineCoefficient(other.shineCoefficient) {}

ColoredProgressBar::~ColoredProgressBar() {
    KillTweens();
}

void ColoredProgressBar::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(progressImage);
    refs(fillImage);
    refs(circleShadowImage);
    refs(shineImages);
    refs(progressFillGradient);
    refs(progressShadowGradient);
    refs(endMarkerTransform);
}

void ColoredProgressBar::OnDestroy() {
    KillTweens();
}

// Each pointer is reset after its kill, so the destructor's call after OnDestroy finds nothing
// left to do.
void ColoredProgressBar::KillTweens() {
    for (engine::TweenPtr* tween : {&progressTween}) {
        if (*tween) {
            (*tween)->Kill();
            tween->reset();
        }
    }
    for (auto* sequence : {&shineSequence, &colorSequence}) {
        if (*sequence) {
            (*sequence)->Kill();
            sequence->reset();
        }
    }
}

void ColoredProgressBar::Setup(float progressDurationValue, float colorChangeDurationValue,
                               float shineCoefficientValue) {
    progressDuration = progressDurationValue;
    colorChangeDuration = colorChangeDurationValue;
    shineCoefficient = shineCoefficientValue;
}

void ColoredProgressBar::PlaceEndMarker() {
    engine::RectTransform* marker = endMarkerTransform.Get();
    engine::Image* image = progressImage.Get();
    if (marker == nullptr || image == nullptr) {
        return;
    }
    auto* rect = image->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const engine::Vector2 anchored = rect->AnchoredPosition();
    // Uses the fill currently drawn, not progress, which already holds the goal. With the image at
    // x = 10, a width of 200 and a fill of 0.25, the marker stands at 10 + 50 = 60.
    marker->SetAnchoredPosition({anchored.x + rect->SizeDelta().x * image->FillAmount(), anchored.y});
}

void ColoredProgressBar::SetProgressSmooth(float value) {
    if (progressTween) {
        progressTween->Kill();
        progressTween.reset();
    }
    // Set before the image check, so Progress() reports the new goal even without an image.
    progress = value;
    engine::Image* image = progressImage.Get();
    if (image == nullptr) {
        return;
    }
    progressTween = engine::UiTweens::FillAmount(image, value, progressDuration);
    progressTween->SetId(this);
    // The marker is placed again on each tween update, which keeps it on the moving edge.
    progressTween->OnUpdate([this] { PlaceEndMarker(); });
}

void ColoredProgressBar::SetShineSmooth(const KoColorData& colorData, float value) {
    if (shineSequence) {
        shineSequence->Kill();
    }
    shineSequence = engine::Tweens::Sequence();
    shineSequence->SetId(this);
    engine::Color color = colorData.ShineColor;
    // The colour's own alpha is replaced: a coefficient of 0.8 and a value of 0.5 give 0.4.
    color.a = shineCoefficient * value;
    for (auto& shine : shineImages) {
        if (engine::Image* image = shine.Get()) {
            shineSequence->Join(engine::UiTweens::Color(image, color, colorChangeDuration));
        }
    }
}

void ColoredProgressBar::SetColorSmooth(const KoColorData& colorData) {
    if (colorSequence) {
        colorSequence->Kill();
    }
    colorSequence = engine::Tweens::Sequence();
    colorSequence->SetId(this);
    if (engine::Image* image = fillImage.Get()) {
        colorSequence->Join(
            engine::UiTweens::Color(image, FirstKeyColor(colorData.FillGradient), colorChangeDuration));
    }
    if (engine::Image* image = circleShadowImage.Get()) {
        colorSequence->Join(
            engine::UiTweens::Color(image, FirstKeyColor(colorData.ShadowGradient), colorChangeDuration));
    }
    // Shared because the callback below runs long after this function returns, and needs the same
    // morphs each time.
    auto morphs = std::make_shared<std::vector<GradientMorph>>();
    if (engine::UIGradient* effect = progressFillGradient.Get()) {
        // The start keys are read from the effect as it stands now, so a change that interrupts
        // another goes on from the colours on screen.
        morphs->push_back(MakeMorph(effect, colorData.FillGradient));
    }
    if (engine::UIGradient* effect = progressShadowGradient.Get()) {
        morphs->push_back(MakeMorph(effect, colorData.ShadowGradient));
    }
    // One 0 to 1 tween drives both gradients, in step with the two tints because it joins the same
    // sequence with the same duration.
    colorSequence->Join(engine::Tweens::Value(0.0f, 1.0f, colorChangeDuration, [morphs](float t) {
        for (auto& morph : *morphs) {
            morph.Write(t);
        }
    }));
}

}  // namespace Ui::HealthBar
