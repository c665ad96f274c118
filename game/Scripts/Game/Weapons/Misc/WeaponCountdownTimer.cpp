/*
 * Runs a countdown as a coroutine and shows the remaining time as text and digit pictures.
 * StartTimer hands the current time and step to Countdown by value, which shows each step through
 * ShowTimeToText and raises countdownComplete after the last wait. SetNewTime therefore changes
 * the display and later starts, not a count already running.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponCountdownTimer.h"

#include <algorithm>

#include "engine/async/Routines.h"
#include "engine/base/NumberText.h"
#include "engine/scene/GameObject.h"

namespace Game::Weapons::Misc {

namespace {

void ShowDigit(const engine::Ref<engine::RawImage>& image,
               const std::vector<std::shared_ptr<engine::Texture>>& digits, int digit, bool shown) {
    engine::RawImage* picture = image.Get();
    if (picture == nullptr) {
        return;
    }
    picture->SetEnabled(shown && !digits.empty());
    if (!digits.empty()) {
        // The clamp keeps the index inside the list: with ten textures, 12 picks the last and a
        // negative digit the first.
        picture->SetTexture(
            digits[static_cast<std::size_t>(std::clamp(digit, 0, static_cast<int>(digits.size()) - 1))]);
    }
}

}  // namespace

void WeaponCountdownTimer::OnEnable() {
    if (ActivateOnEnable) {
        StartTimer();
    }
}

void WeaponCountdownTimer::StartTimer() {
    engine::Routines::Start(this, Countdown(countdownTime, stepTime));
}

void WeaponCountdownTimer::SetNewTime(float seconds) {
    countdownTime = seconds;
    ShowTimeToText(seconds);
}

void WeaponCountdownTimer::ShowTimeToText(float seconds) {
    if (engine::Text* label = outputText.Get()) {
        std::string text = engine::NumberText::Format(seconds, outputFormat);
        std::replace(text.begin(), text.end(), ',', '.');
        label->SetText(std::move(text));
    }
    const int whole = static_cast<int>(seconds);
    // Cut off, not rounded: 3.75 gives whole 3 and tenths 7.
    const int tenths = static_cast<int>((seconds - static_cast<float>(whole)) * 10.0f);
    // Two pictures show 0.0 to 9.9; a longer time has no picture of its own.
    const bool shown = seconds < 10.0f;
    ShowDigit(digitImage1, digitsTextures, whole, shown);
    ShowDigit(digitImage2, digitsTextures, tenths, shown);
}

engine::Routine WeaponCountdownTimer::Countdown(float time, float step) {
    // In single precision: 0.3 / 0.1 gives 3 steps (2 in double precision).
    const int steps = static_cast<int>(time / step);
    float remaining = time;
    for (int i = 0; i < steps; ++i) {
        // Subtracted before showing, so a count of 2.0 in steps of 0.1 starts at 1.9, and each
        // value stays for one step.
        remaining -= step;
        ShowTimeToText(remaining);
        co_await engine::WaitForSeconds(step);
    }
    // Ends on an exact zero despite rounding or a leftover below one step: 1.0 in steps of 0.3
    // shows 0.7, 0.4 and 0.1, then 0 after about 0.9 seconds.
    ShowTimeToText(0.0f);
    countdownComplete.Invoke();
}

}  // namespace Game::Weapons::Misc
