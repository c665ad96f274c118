#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

// Draws the graphic beside it four more times behind itself, offset diagonally by the effect
// distance in the effect colour, which reads as an outline around text.
class Outline final : public ComponentT<Outline>, public IMeshModifier {
public:
    const Color& EffectColor() const noexcept { return _color; }
    void SetEffectColor(const Color& color) noexcept { _color = color; }
    const Vector2& EffectDistance() const noexcept { return _distance; }
    void SetEffectDistance(const Vector2& distance) noexcept { _distance = distance; }
    // Multiply the effect alpha by the graphic's own vertex alpha.
    bool UseGraphicAlpha() const noexcept { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) noexcept { _useGraphicAlpha = value; }

    void ModifyMesh(UiMesh& mesh) override;

private:
    Color _color{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 _distance{1.0f, -1.0f};
    bool _useGraphicAlpha = true;
};

}  // namespace engine
