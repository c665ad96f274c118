#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite shape that renderers with a mask interaction are drawn inside or outside of; it draws no
// colour. Texels whose alpha exceeds AlphaCutoff belong to the mask. Without a custom range it acts
// on every renderer (inside a sorting group: every renderer of that group); with one, only on
// renderers whose layer and order lie after the back bound and up to the front bound.
class SpriteMask final : public ComponentT<SpriteMask, Renderer> {
public:
    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    float AlphaCutoff() const noexcept { return _alphaCutoff; }
    void SetAlphaCutoff(float cutoff) noexcept { _alphaCutoff = cutoff; }

    bool IsCustomRangeActive() const noexcept { return _customRange; }
    void SetIsCustomRangeActive(bool active) noexcept { _customRange = active; }
    int FrontSortingLayerID() const noexcept { return _frontLayer; }
    void SetFrontSortingLayerID(int id) noexcept { _frontLayer = id; }
    int FrontSortingOrder() const noexcept { return _frontOrder; }
    void SetFrontSortingOrder(int order) noexcept { _frontOrder = order; }
    int BackSortingLayerID() const noexcept { return _backLayer; }
    void SetBackSortingLayerID(int id) noexcept { _backLayer = id; }
    int BackSortingOrder() const noexcept { return _backOrder; }
    void SetBackSortingOrder(int order) noexcept { _backOrder = order; }
    // Whether a renderer at this layer and order is in the mask's range.
    bool AffectsSortingPosition(int layerId, int order) const;

    Bounds GetBounds() const override;
    bool HasGeometry() const override { return _sprite && !_sprite->IsDestroyed(); }
    void Emit(DrawSink& sink, const Camera& camera) override;
    const Texture* MainTexture() const override;

private:
    std::shared_ptr<Sprite> _sprite;
    float _alphaCutoff = 0.2f;
    bool _customRange = false;
    int _frontLayer = 0;
    int _frontOrder = 0;
    int _backLayer = 0;
    int _backOrder = 0;
};

}  // namespace engine
