/*
 * Gives a mask its quad and decides which renderers it acts on. The geometry comes from the
 * sprite's local corners taken through the transform, while the range test works only on layer and
 * order.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/RenderBounds.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Transform.h"

namespace engine {

bool SpriteMask::AffectsSortingPosition(int layerId, int order) const {
    if (!_customRange) {
        return true;
    }
    // Packs layer and order into one comparable number. Layers are 2^32 apart and an int order
    // spans 2^31 either way, so order cannot outweigh layer: layer value 1 with order -5 gives
    // 4294967291, above everything in layer value 0.
    const auto key = [](int layer, int o) {
        return static_cast<long long>(SortingLayer::GetLayerValueFromID(layer)) * (1LL << 32) + o;
    };
    const long long position = key(layerId, order);
    // The back bound is excluded and the front included, so equal bounds select nothing.
    return position > key(_backLayer, _backOrder) && position <= key(_frontLayer, _frontOrder);
}

Bounds SpriteMask::GetBounds() const {
    if (!HasGeometry()) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    Vector2 local[4];
    _sprite->LocalCorners(local);
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = GetTransform().TransformPoint(Vector3(local[i]));
    }
    return RenderBounds::Of(corners, 4);
}

const Texture* SpriteMask::MainTexture() const {
    return HasGeometry() ? static_cast<const Texture*>(_sprite->GetTexture().get()) : nullptr;
}

void SpriteMask::Emit(DrawSink& sink, const Camera& camera) {
    (void)camera;
    Vector2 local[4];
    _sprite->LocalCorners(local);
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = GetTransform().TransformPoint(Vector3(local[i]));
    }
    sink.AddQuad(corners, _sprite->UvRect(), Color32(255, 255, 255, 255));
}

}  // namespace engine
