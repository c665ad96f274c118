/*
 * Plays the press and release feedback of a button. The pointer handlers choose the direction and
 * call PlayEffect, which cancels the effect still running and builds a new group from the parts
 * that are switched on. Brightness and scale run over time as futures, while sprites and listed
 * objects switch at once. Brightness is written to this button's own material copy, made by
 * EnsureMaterial. The running group stays in effectFuture so that the next effect, OnDestroy or
 * the destructor can cancel it.
 */
#include "game/Scripts/Ui/Components/AnimatedButton.h"

#include "engine/base/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Futures/LinearFloatParameterFuture.h"
#include "game/Scripts/Futures/ScaleTransformAnimationCurveFuture.h"

namespace Ui::Components {

using Basement::ZuvekFramework::Futures::Util::CompositeFuture;

AnimatedButton::AnimatedButton() = default;

// Copies the settings only. The pressed flag, the material copy and the running future keep their
// defaults, so two buttons never share an effect or a brightness through these members. A new
// setting has to be added to this list by hand, or copies lose it.
AnimatedButton::AnimatedButton(const AnimatedButton& other)
    : ComponentT(other),
      scaleAnimation(other.scaleAnimation),
      shaderAnimation(other.shaderAnimation),
      targetScaleTransform(other.targetScaleTransform),
      pressCurve(other.pressCurve),
      customReleaseCurve(other.customReleaseCurve),
      releaseCurve(other.releaseCurve),
      pressScale(other.pressScale),
      beginScale(other.beginScale),
      pressDuration(other.pressDuration),
      releaseDuration(other.releaseDuration),
      spriteAnimation(other.spriteAnimation),
      targetImage(other.targetImage),
      normalSprite(other.normalSprite),
      pressedSprite(other.pressedSprite),
      enableDisableEffect(other.enableDisableEffect),
      enableDisableEffectsList(other.enableDisableEffectsList) {}

// The brightness callbacks hold a plain this pointer, so the group is cancelled before the
// button's memory goes.
AnimatedButton::~AnimatedButton() {
    if (effectFuture) {
        effectFuture->Cancel();
    }
}

void AnimatedButton::ListRefs(engine::RefVisitor& refs) {
    Button::ListRefs(refs);
    refs(targetScaleTransform);
    refs(targetImage);
    for (auto& effect : enableDisableEffectsList) {
        refs(effect.gameObject);
    }
}

void AnimatedButton::Awake() {
    // The press curve gets its default first, because the release curve may be copied from it just
    // below.
    if (pressCurve.Length() == 0) {
        pressCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    }
    // Without customReleaseCurve, a release curve set in the editor is overwritten by the press
    // curve.
    if (!customReleaseCurve) {
        releaseCurve = pressCurve;
    } else if (releaseCurve.Length() == 0) {
        releaseCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    EnsureMaterial();
}

// Makes the copy at most once at a time. With no graphic or no material yet it does nothing, and
// the next PlayEffect tries again.
void AnimatedButton::EnsureMaterial() {
    // Also on first use: a button wired after it woke (built by code) gets its copy then.
    if (imageMaterial || !shaderAnimation) {
        return;
    }
    if (engine::Graphic* graphic = TargetGraphic(); graphic != nullptr && graphic->GetMaterial()) {
        // The graphic is switched to the copy, so brightening this button leaves other users of
        // the source material as they are.
        imageMaterial = engine::Material::Instantiate(*graphic->GetMaterial());
        graphic->SetMaterial(imageMaterial);
    }
}

void AnimatedButton::OnDestroy() {
    if (effectFuture) {
        // The member is emptied before Cancel, so anything the cancel calls back into finds no
        // running effect here.
        auto running = std::move(effectFuture);
        effectFuture = nullptr;
        running->Cancel();
    }
    if (imageMaterial) {
        // The graphic is cleared only while it still shows this copy; a material set by someone
        // else in the meantime stays.
        if (engine::Graphic* graphic = TargetGraphic();
            graphic != nullptr && graphic->GetMaterial() == imageMaterial) {
            graphic->SetMaterial(nullptr);
        }
        imageMaterial.reset();
    }
}

float AnimatedButton::AdditiveValue() const {
    return imageMaterial ? imageMaterial->GetFloat(AlphaMultiplierProperty) : 0.0f;
}

void AnimatedButton::SetAdditiveValue(float value) {
    if (!imageMaterial) {
        return;
    }
    if (!imageMaterial->HasProperty(AlphaMultiplierProperty)) {
        const std::string shader =
            imageMaterial->GetShader() ? imageMaterial->GetShader()->Name() : std::string();
        engine::Log::Warning("Шейдер материала " + imageMaterial->Name() + " " + shader + " " +
                             "не имеет проперти _AlphaMultiplier");
        return;
    }
    imageMaterial->SetFloat(AlphaMultiplierProperty, value);
}

void AnimatedButton::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    if (IsInteractable()) {
        PlayEffect(true);
    }
}

void AnimatedButton::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    // The pressed flag keeps a pointer up without an earlier press, or after the pointer has left,
    // from playing a release.
    if (IsInteractable() && isButtonPressed) {
        PlayEffect(false);
    }
}

void AnimatedButton::OnPointerExit(engine::PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    // Only the flag counts here, so a button disabled while held still returns to its resting look
    // when the pointer leaves. PlayEffect(false) clears the flag, so a pointer up that follows
    // plays no second release.
    if (isButtonPressed) {
        PlayEffect(false);
    }
}

void AnimatedButton::PlayEffect(bool press) {
    isButtonPressed = press;
    // The old group must stop first, or a press and a release would drive the same scale and
    // brightness together.
    if (effectFuture) {
        auto running = std::move(effectFuture);
        effectFuture = nullptr;
        running->Cancel();
    }
    EnsureMaterial();
    const float duration = press ? pressDuration : releaseDuration;
    auto group = std::make_shared<CompositeFuture>();
    if (shaderAnimation && imageMaterial) {
        group->AddFuture(std::make_shared<::Futures::LinearFloatParameterFuture>(
            [this] { return AdditiveValue(); }, [this](float value) { SetAdditiveValue(value); },
            press ? PressedAdditive : ReleasedAdditive, duration));
    }
    if (scaleAnimation) {
        engine::Transform* target =
            targetScaleTransform ? targetScaleTransform.Get() : &GetGameObject().GetTransform();
        // x and y get the same scale and z keeps its present value: with the defaults a press aims
        // at (0.8, 0.8, z) and a release at (1, 1, z).
        const float scale = press ? pressScale : beginScale;
        group->AddFuture(std::make_shared<::Futures::ScaleTransformAnimationCurveFuture>(
            engine::Ref<engine::Transform>(target), engine::Vector3{scale, scale, target->LocalScale().z},
            duration, press ? pressCurve : releaseCurve, std::nullopt, std::nullopt));
    }
    if (spriteAnimation) {
        if (engine::Image* image = targetImage.Get()) {
            const auto& sprite = press ? pressedSprite : normalSprite;
            // A direction without a sprite hides the image instead of leaving the other
            // direction's sprite on it.
            if (sprite) {
                image->SetSprite(sprite);
                image->SetEnabled(true);
            } else {
                image->SetEnabled(false);
            }
        }
    }
    if (enableDisableEffect) {
        for (const auto& effect : enableDisableEffectsList) {
            if (engine::GameObject* object = effect.gameObject.Get()) {
                object->SetActive(press ? !effect.isNeedDisable : effect.isNeedDisable);
            }
        }
    }
    // Stored before Run, so a callback fired during Run already sees this group as the current
    // one.
    effectFuture = group;
    group->Run();
}

}  // namespace Ui::Components
