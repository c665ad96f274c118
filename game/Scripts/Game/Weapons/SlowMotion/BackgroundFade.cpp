/*
 * Tints the background through one shared BackgroundFade that weapons reach by a static reference
 * set in Awake. The colour changes only in SetColor, which records it and updates the sprite;
 * FadeTo either calls it once or starts a routine that calls it frame by frame. A fade starts from
 * the recorded colour, so replacing a running one causes no jump.
 */
#include "game/Scripts/Game/Weapons/SlowMotion/BackgroundFade.h"

#include <algorithm>

#include "engine/async/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons::SlowMotion {

namespace {

engine::Ref<BackgroundFade>& Current() {
    static engine::Ref<BackgroundFade> current;
    return current;
}

}  // namespace

BackgroundFade* BackgroundFade::Instance() {
    return Current().Get();
}

void BackgroundFade::Awake() {
    Current() = this;
    if (!spriteRenderer) {
        spriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
    SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void BackgroundFade::OnDestroy() {
    // A newer instance may have taken the slot, and it must keep it.
    if (Current().Get() == this) {
        Current() = nullptr;
    }
}

void BackgroundFade::SetColor(const engine::Color& color) {
    _currentColor = color;
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->SetEnabled(color.a > VisibleAlpha);
        renderer->SetColor(color);
    }
}

void BackgroundFade::FadeTo(const engine::Color& color, float time) {
    engine::Routines::Stop(_currentFade);
    _currentFade = {};
    _targetColor = color;
    // WeaponBackgroundFade's default time of -1 ends here, so its tint switches at once.
    if (time < ShortestFade) {
        SetColor(color);
        return;
    }
    fadeTime = time;
    _currentFade = engine::Routines::Start(this, Fade());
}

void BackgroundFade::FadeOut(float time) {
    FadeTo(engine::Color(0.0f, 0.0f, 0.0f, 0.0f), time);
}

engine::Routine BackgroundFade::Fade() {
    const engine::Color start = _currentColor;
    float elapsed = 0.0f;
    while (elapsed < fadeTime) {
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::DeltaTime();
        const float t = std::min(elapsed / fadeTime, 1.0f);
        // Over 0.5 s from alpha 0 to 0.4, 0.2 s gives t = 0.4 and alpha 0.16; the last step sets
        // the target itself, free of rounding.
        SetColor(t < 1.0f ? start + (_targetColor - start) * t : _targetColor);
    }
    // IsFading reads this handle, so a finished fade must clear it.
    _currentFade = {};
}

void WeaponBackgroundFade::OnEnable() {
    if (BackgroundFade* fade = BackgroundFade::Instance()) {
        fade->FadeTo(fadeTo, time);
    }
}

void WeaponBackgroundFade::OnDisable() {
    if (BackgroundFade* fade = BackgroundFade::Instance()) {
        fade->FadeOut(time);
    }
}

}  // namespace Game::Weapons::SlowMotion
