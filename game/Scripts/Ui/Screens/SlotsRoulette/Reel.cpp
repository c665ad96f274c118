/*
 * Builds a spin as one tween sequence: a delay, an accelerating half step, a run of full-speed
 * steps, then the finishing picture and an elastic settle. Between steps a callback snaps the
 * column back and moves the top card to the bottom, so a few cards pass for an endless strip. The
 * step counter and the sibling order advance together and carry over from spin to spin. Setup has
 * to supply the pictures first, or the passing cards get null sprites.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/Reel.h"

#include <cmath>

#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Ui::Screens::SlotsRoulette {

// A duration of 1.0 with steps of 0.15 gives floor(6.67) + 1 = 7; a step time of zero or less
// gives one step instead of a division by zero.
int Reel::RunSteps(float duration, float oneSpinDuration) {
    if (oneSpinDuration <= 0.0f) {
        return 1;
    }
    return static_cast<int>(std::floor(duration / oneSpinDuration)) + 1;
}

void Reel::OnDestroy() {
    if (spin) {
        spin->Kill();
        spin.reset();
    }
}

std::shared_ptr<engine::Sprite> Reel::RandomSprite() const {
    if (cardSprites.empty()) {
        return nullptr;
    }
    return cardSprites[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(cardSprites.size())))];
}

void Reel::Setup(std::vector<std::shared_ptr<engine::Sprite>> sprites) {
    cardSprites = std::move(sprites);
    for (const auto& image : cardImages) {
        if (engine::Image* card = image.Get()) {
            card->SetSprite(RandomSprite());
        }
    }
}

engine::Image* Reel::LastCardImage() const {
    const int n = static_cast<int>(cardImages.size());
    if (n == 0) {
        return nullptr;
    }
    // Index of the bottom card, provided the list starts in sibling order. With three cards, count
    // 0 gives index 2 and count 1 gives index 0, the card CardStep has just moved down.
    return cardImages[static_cast<std::size_t>((_spinsCount + n - 1) % n)].Get();
}

engine::Image* Reel::MiddleCardImage() const {
    const engine::RectTransform* parent = cardParentTransfrom.Get();
    if (parent == nullptr || parent->GetTransform().ChildCount() == 0) {
        return nullptr;
    }
    const engine::Transform& t = parent->GetTransform();
    return t.GetChild(t.ChildCount() / 2)->GetGameObject().GetComponent<engine::Image>();
}

void Reel::MoveTo(float y) {
    if (engine::RectTransform* parent = cardParentTransfrom.Get()) {
        engine::Vector2 position = parent->AnchoredPosition();
        position.y = y;
        parent->SetAnchoredPosition(position);
    }
}

void Reel::CardStep() {
    ++_spinsCount;
    // The jump from +offset to -offset is one whole card pitch, and sending the top card down
    // shifts the layout by the same amount, so the two cancel out on screen.
    MoveTo(-_spinnigOffsetY);
    if (engine::RectTransform* parent = cardParentTransfrom.Get()) {
        engine::Transform& t = parent->GetTransform();
        if (t.ChildCount() > 0) {
            t.GetChild(0)->SetAsLastSibling();
        }
    }
    if (engine::Image* last = LastCardImage()) {
        last->SetSprite(RandomSprite());
    }
}

void Reel::StartSpin(std::shared_ptr<engine::Sprite> finishCardSprite, float delay, float duration,
                     float accelDuration, float oneSpinDuration, float resultDuration) {
    engine::RectTransform* parent = cardParentTransfrom.Get();
    if (parent == nullptr) {
        resultShowing.Invoke();
        spinningFinished.Invoke();
        return;
    }
    if (spin) {
        spin->Kill();
    }
    float height = 0.0f;
    if (!cardImages.empty() && cardImages.front()) {
        height = cardImages.front()->GetGameObject().GetComponent<engine::RectTransform>()->Height();
    }
    const float spacing = verticalLayoutGroup ? verticalLayoutGroup->Spacing() : 0.0f;
    // Half a card's pitch: height 200 and spacing 20 give 110, so a full step from -110 to 110
    // covers 220, while the first move starts from rest at 0 and covers half.
    _spinnigOffsetY = height / 2.0f + spacing / 2.0f;
    const float offset = _spinnigOffsetY;
    auto move = [parent, offset](float seconds, engine::Ease ease) {
        return engine::UiTweens::AnchoredMoveY(parent, offset, seconds)->SetEase(ease);
    };
    auto sequence = engine::Tweens::Sequence();
    sequence->AppendInterval(delay);
    sequence->Append(move(accelDuration, engine::Ease::InQuart));
    sequence->AppendCallback([this] { CardStep(); });
    const int steps = RunSteps(duration, oneSpinDuration);
    for (int i = 0; i < steps; ++i) {
        sequence->Append(move(oneSpinDuration, engine::Ease::Linear));
        sequence->AppendCallback([this] { CardStep(); });
    }
    // Has to come after the last random step, or that step's picture would replace the result. One
    // more CardStep then lifts the card to second from the bottom, which is the middle of three.
    sequence->AppendCallback([this, finishCardSprite] {
        if (engine::Image* last = LastCardImage()) {
            last->SetSprite(finishCardSprite);
        }
    });
    sequence->Append(move(oneSpinDuration, engine::Ease::Linear));
    sequence->AppendCallback([this] { CardStep(); });
    sequence->Append(move(oneSpinDuration, engine::Ease::Linear));
    sequence->AppendCallback([this] { resultShowing.Invoke(); });
    sequence->Append(
        engine::UiTweens::AnchoredMoveY(parent, 0.0f, resultDuration)->SetEase(engine::Ease::OutElastic));
    sequence->AppendCallback([this] { spinningFinished.Invoke(); });
    sequence->SetTarget(engine::ObjectRef(this));
    spin = sequence;
}

}  // namespace Ui::Screens::SlotsRoulette
