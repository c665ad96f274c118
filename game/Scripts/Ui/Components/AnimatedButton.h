#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Ui::Components {

// An object shown or hidden by the press (isNeedDisable: hidden by the press, shown by the release).
struct EnableDisableEffect {
    engine::Ref<engine::GameObject> gameObject;
    bool isNeedDisable = false;
};

// The button of every template: pressing scales it to pressScale and brightens its material's
// "_AlphaMultiplier" to 1.2 along pressCurve in pressDuration; releasing (pointer up, or pointer exit
// while pressed) goes back to beginScale and 1.02 in releaseDuration. A button that is not
// interactable plays nothing.
class AnimatedButton : public engine::ComponentT<AnimatedButton, engine::Button> {
public:
    static inline const std::string AlphaMultiplierProperty = "_AlphaMultiplier";
    // The shader of the buttons' material: the sprite program with "_AlphaMultiplier".
    static constexpr const char* ButtonShader = "UI/AnimatedButton";
    static constexpr float PressedAdditive = 1.2f;
    static constexpr float ReleasedAdditive = 1.02f;

    AnimatedButton();
    AnimatedButton(const AnimatedButton& other);
    ~AnimatedButton() override;

    // Editor settings.
    bool scaleAnimation = true;
    bool shaderAnimation = true;
    engine::Ref<engine::Transform> targetScaleTransform;  // none: the button itself
    engine::AnimationCurve pressCurve;                    // none (no keys): ease-in-out (0,0)-(1,1)
    bool customReleaseCurve = true;
    engine::AnimationCurve releaseCurve;  // none (no keys): linear (0,0)-(1,1)
    float pressScale = 0.8f;
    float beginScale = 1.0f;
    float pressDuration = 0.1f;
    float releaseDuration = 0.1f;
    bool spriteAnimation = false;
    engine::Ref<engine::Image> targetImage;
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> pressedSprite;
    bool enableDisableEffect = false;
    std::vector<EnableDisableEffect> enableDisableEffectsList;

    // The material's "_AlphaMultiplier" (0 without a material copy). Setting it on a material whose
    // shader lacks the property logs a warning and sets nothing.
    float AdditiveValue() const;
    void SetAdditiveValue(float value);
    bool IsButtonPressed() const { return isButtonPressed; }
    const std::shared_ptr<engine::Material>& ImageMaterial() const { return imageMaterial; }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    void PlayEffect(bool press);
    void EnsureMaterial();

    bool isButtonPressed = false;
    std::shared_ptr<engine::Material> imageMaterial;
    Basement::ZuvekFramework::Futures::IFuturePtr effectFuture;
};

}  // namespace Ui::Components
