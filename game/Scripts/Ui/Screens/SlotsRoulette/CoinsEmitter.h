#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Ui::Screens::SlotsRoulette {

// Flies coins along random cubic curves from one point of its rectangle to another and reports
// each arrival; some arrivals flash a hit effect for 1.2 s. Coins and effects are pooled.
class CoinsEmitter final : public engine::ComponentT<CoinsEmitter> {
public:
    static constexpr float HitFxLifetime = 1.2f;

    CoinsEmitter() = default;
    CoinsEmitter(const CoinsEmitter& other)
        : ComponentT(other),
          coinTemplate(other.coinTemplate),
          coinHitTemplate(other.coinHitTemplate),
          emissionRadius(other.emissionRadius),
          control1Offest(other.control1Offest),
          control2Offest(other.control2Offest),
          coinHitFxProbability(other.coinHitFxProbability),
          coinScaleRange(other.coinScaleRange),
          emissionDurationRange(other.emissionDurationRange) {}

    engine::Ref<engine::GameObject> coinTemplate;
    engine::Ref<engine::GameObject> coinHitTemplate;
    float emissionRadius = 90.0f;
    engine::Vector2 control1Offest{50.0f, 90.0f};
    engine::Vector2 control2Offest{80.0f, 220.0f};
    float coinHitFxProbability = 0.75f;
    engine::Vector2 coinScaleRange{0.7f, 1.3f};
    engine::Vector2 emissionDurationRange{0.575f, 0.825f};

    const engine::Vector2& EmissionDurationRange() const { return emissionDurationRange; }
    engine::RectTransform* RectTransform() const { return GetComponent<engine::RectTransform>(); }
    float canvasScaleFactor() const { return _canvasScaleFactor; }

    void Start() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(coinTemplate, coinHitTemplate, coinsPool, coinsHitPool);
    }

    // Emits count coins from `from` to `to` (anchored positions in this rectangle); the callback
    // hears the number arrived so far after each arrival.
    void Emit(const engine::Vector2& from, const engine::Vector2& to, int count,
              std::function<void(int)> onHit);
    std::size_t PooledCoins() const { return coinsPool.size(); }
    std::size_t PooledHits() const { return coinsHitPool.size(); }

    // The cubic Bezier point at t.
    static engine::Vector2 Bezier(const engine::Vector2& p0, const engine::Vector2& p1,
                                  const engine::Vector2& p2, const engine::Vector2& p3, float t);

private:
    engine::GameObject* Take(std::vector<engine::Ref<engine::GameObject>>& pool,
                             const engine::Ref<engine::GameObject>& original);
    void Place(engine::GameObject& object, const engine::Vector2& at) const;

    std::vector<engine::Ref<engine::GameObject>> coinsPool;
    std::vector<engine::Ref<engine::GameObject>> coinsHitPool;
    float _canvasScaleFactor = 1.0f;
    bool poolsMade = false;
};

}  // namespace Ui::Screens::SlotsRoulette
