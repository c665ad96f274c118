/*
 * Keeps the icon shaking through a chain of sequences: Shake builds one round, and its completion
 * clears the handle and calls Shake again. SetProgress only stores a new pause and starts a chain
 * if none is running, so a round under way keeps its old pause. A pause of zero or less lets the
 * current round finish and then ends the chain, while Stop kills it at once.
 */
#include "game/Scripts/Ui/HealthBar/KOResultIcon.h"

#include "engine/async/Tweens.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Ui::HealthBar {

KOResultIcon::~KOResultIcon() {
    Stop();
}

float KOResultIcon::DelayFor(const ShakeData& data, float value) {
    // The higher threshold is tested first, as a value above it would pass the lower test too.
    // With thresholds 0.8 and 0.5, 0.9 gives FastDelay, 0.6 gives SlowDelay and 0.3 gives -1,
    // which Shake takes as no shaking.
    if (value >= data.FastPogressThreshold) {
        return data.FastDelay;
    }
    if (value >= data.SlowPogressThreshold) {
        return data.SlowDelay;
    }
    return -1.0f;
}

void KOResultIcon::SetProgress(float value) {
    shakeDelay = DelayFor(shakeData, value);
    Shake();
}

void KOResultIcon::SetResult(KoResult result) {
    const auto& sprites = resultIcons.Dictionary();
    std::shared_ptr<engine::Sprite> sprite;
    if (sprites.ContainsKey(result)) {
        sprite = sprites.At(result);
    } else {
        engine::Log::Error(engine::Format(
            "{0} has not sprite.", Game::BusinessLogic::Descriptions::KoDescriptions::KoResultName(result)));
        // An empty dictionary has no first element to fall back on, so the image keeps its present
        // sprite.
        if (sprites.Count() == 0) {
            return;
        }
        sprite = sprites.begin()->second;
    }
    if (engine::Image* image = resultImage.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

void KOResultIcon::Stop() {
    if (shakeSequence) {
        auto sequence = std::move(shakeSequence);
        shakeSequence.reset();
        sequence->Kill();
    }
}

void KOResultIcon::Shake() {
    engine::Transform* container = containerTransfrom.Get();
    if (shakeSequence || shakeDelay <= 0.0f || container == nullptr) {
        return;
    }
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tweens::Scale(container, shakeData.ScaleValue, shakeData.ScaleDuration));
    // Each pass adds two rotations, out to the angle and back to zero, so ShakeTimes of 3 appends
    // six and the icon ends upright.
    for (int i = 0; i < shakeData.ShakeTimes; ++i) {
        sequence->Append(engine::Tweens::LocalRotate(container, {0.0f, 0.0f, -shakeData.RotationAngle},
                                                     shakeData.RotationDuration));
        sequence->Append(
            engine::Tweens::LocalRotate(container, {0.0f, 0.0f, 0.0f}, shakeData.RotationDuration));
    }
    sequence->Append(engine::Tweens::Scale(container, 1.0f, shakeData.ScaleDuration));
    // The pause is part of the sequence, so completion, and with it the next round, comes only
    // after it.
    sequence->AppendInterval(shakeDelay);
    sequence->SetTarget(container);
    sequence->OnComplete([this] {
        // The handle must be cleared first, or the guard in Shake would see a running sequence and
        // the chain would stop.
        shakeSequence.reset();
        Shake();
    });
    shakeSequence = sequence;
}

}  // namespace Ui::HealthBar
