#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons::SlowMotion {

// The scene's one background tint: a full-screen sprite over the arena's background whose colour
// fades linearly in game time; its renderer is on only while the colour's alpha is above 0.01.
class BackgroundFade final : public engine::ComponentT<BackgroundFade> {
public:
    static constexpr float VisibleAlpha = 0.01f;
    static constexpr float ShortestFade = 0.01f;

    BackgroundFade() = default;
    BackgroundFade(const BackgroundFade& other)
        : engine::ComponentT<BackgroundFade>(other),
          spriteRenderer(other.spriteRenderer),
          fadeTime(other.fadeTime) {}

    static BackgroundFade* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Replaces a running fade; below 0.01 s (negative times too) the colour is set at once.
    void FadeTo(const engine::Color& color, float time);
    void FadeOut(float time);
    void SetColor(const engine::Color& color);
    const engine::Color& CurrentColor() const noexcept { return _currentColor; }
    bool IsFading() const { return static_cast<bool>(_currentFade); }

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float fadeTime = 0.5f;

private:
    engine::Routine Fade();

    engine::Color _targetColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color _currentColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::RoutineHandle _currentFade;
};

// A weapon's tint: fades the background to `fadeTo` when enabled and back to clear when disabled.
class WeaponBackgroundFade final : public engine::ComponentT<WeaponBackgroundFade> {
public:
    WeaponBackgroundFade() = default;
    WeaponBackgroundFade(const WeaponBackgroundFade& other)
        : engine::ComponentT<WeaponBackgroundFade>(other), fadeTo(other.fadeTo), time(other.time) {}

    void OnEnable() override;
    void OnDisable() override;

    engine::Color fadeTo{0.0f, 0.0f, 0.0f, 0.4f};
    float time = -1.0f;
};

}  // namespace Game::Weapons::SlowMotion
