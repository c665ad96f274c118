/*
 * Sends a burst of coins along randomised cubic curves and counts them as they land. Emit takes a
 * coin from a pool or instantiates it from the template, picks two control points and a duration,
 * and starts a tween that moves the coin through Bezier and Place. On landing the coin is hidden
 * and pooled again, a hit effect may show for a while, and the callback gets the running count.
 * Start reads the canvas scale that sizes the curve offsets; until it runs the factor is 1.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/CoinsEmitter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/async/Tweens.h"
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Ui::Screens::SlotsRoulette {

namespace {

// Sorts the two ends first, so a range entered as (1.3, 0.7) works like (0.7, 1.3).
float Uniform(const engine::Vector2& range) {
    return engine::Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

engine::Vector2 InsideUnitCircle() {
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    // The square root spreads points evenly over the disc's area: a quarter of the draws fall
    // below 0.25, giving radii below 0.5, and that inner disc is a quarter of the area. Without it
    // points would crowd the centre.
    const float radius = std::sqrt(engine::Random::Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

engine::Vector2 CoinsEmitter::Bezier(const engine::Vector2& p0, const engine::Vector2& p1,
                                     const engine::Vector2& p2, const engine::Vector2& p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

void CoinsEmitter::Start() {
    const auto* canvas = GetComponentInParent<engine::Canvas>(true);
    if (canvas != nullptr) {
        auto* root = const_cast<engine::Canvas*>(canvas)->RootCanvas();
        _canvasScaleFactor = root != nullptr ? root->ScaleFactor() : canvas->ScaleFactor();
    }
    // A zero or negative factor would collapse or mirror the offsets multiplied by it, so 1
    // replaces it.
    if (_canvasScaleFactor <= 0.0f) {
        _canvasScaleFactor = 1.0f;
    }
}

// Pops until a live object turns up, dropping references whose object is gone, and instantiates
// only once the pool is empty. Returns null when there is no template either, so callers must
// check.
engine::GameObject* CoinsEmitter::Take(std::vector<engine::Ref<engine::GameObject>>& pool,
                                       const engine::Ref<engine::GameObject>& original) {
    while (!pool.empty()) {
        engine::Ref<engine::GameObject> object = pool.back();
        pool.pop_back();
        if (object) {
            return object.Get();
        }
    }
    if (!original) {
        return nullptr;
    }
    return engine::Object::Instantiate(original.Get(), &GetGameObject().GetTransform(), false);
}

void CoinsEmitter::Place(engine::GameObject& object, const engine::Vector2& at) const {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetAnchoredPosition(at);
    }
}

void CoinsEmitter::Emit(const engine::Vector2& from, const engine::Vector2& to, int count,
                        std::function<void(int)> onHit) {
    if (!poolsMade) {
        poolsMade = true;
        coinsPool.reserve(static_cast<std::size_t>(std::max(0, count)));
        coinsHitPool.reserve(static_cast<std::size_t>(std::max(0, count)));
    }
    // One counter and one callback are shared by the whole burst. Durations are random, so the
    // count follows the order of landing, not the loop index.
    auto arrived = std::make_shared<int>(0);
    auto hit = std::make_shared<std::function<void(int)>>(std::move(onHit));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* coin = Take(coinsPool, coinTemplate);
        // The sign picks the side the coin swings to. With factor 1 and default offsets, a start
        // at (0, 0) centres the first control point on (50, -90) or (-50, 90).
        const float s = engine::Random::Value() > 0.5f ? _canvasScaleFactor : -_canvasScaleFactor;
        const float r = emissionRadius * _canvasScaleFactor;
        const engine::Vector2 c1 =
            engine::Vector2(from.x + control1Offest.x * s, from.y - control1Offest.y * s) +
            InsideUnitCircle() * r;
        engine::Vector2 c2 = engine::Vector2(to.x + control2Offest.x * s, to.y - control2Offest.y * s) +
                             InsideUnitCircle() * r;
        // Pulls the second control point half way back to the start: from x 0 to x 400 with s = 1,
        // its centre moves from 480 to 280.
        c2.x += (from.x - to.x) / 2.0f;
        engine::Ref<engine::GameObject> coinRef(coin);
        if (coin != nullptr) {
            const float scale = Uniform(coinScaleRange);
            coin->GetTransform().SetLocalScale({scale, scale, scale});
            Place(*coin, from);
            coin->SetActive(true);
        }
        // Runs even when no coin could be made, so the count still reaches the full number.
        auto land = [this, coinRef, to, arrived, hit] {
            if (engine::GameObject* landed = coinRef.Get()) {
                landed->SetActive(false);
                coinsPool.push_back(coinRef);
            }
            // An inactive emitter skips the effect, but the arrival below is still counted.
            if (GetGameObject().ActiveInHierarchy() && engine::Random::Value() < coinHitFxProbability) {
                if (engine::GameObject* effect = Take(coinsHitPool, coinHitTemplate)) {
                    Place(*effect, to);
                    effect->SetActive(true);
                    engine::Ref<engine::GameObject> effectRef(effect);
                    engine::Tweens::DelayedCall(
                        HitFxLifetime,
                        [this, effectRef] {
                            if (engine::GameObject* done = effectRef.Get()) {
                                done->SetActive(false);
                                coinsHitPool.push_back(effectRef);
                            }
                        },
                        engine::TimeClock::Realtime)
                        ->SetTarget(engine::ObjectRef(this));
                }
            }
            ++*arrived;
            if (*hit) {
                (*hit)(*arrived);
            }
        };
        engine::Tweens::Value(0.0f, 1.0f, Uniform(emissionDurationRange),
                              [coinRef, this, from, to, c1, c2](float t) {
                                  if (engine::GameObject* flying = coinRef.Get()) {
                                      Place(*flying, Bezier(from, c1, c2, to, t));
                                  }
                              })
            ->SetTarget(engine::ObjectRef(this))
            ->OnComplete(land);
    }
}

}  // namespace Ui::Screens::SlotsRoulette
