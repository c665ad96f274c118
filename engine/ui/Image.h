#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite drawn into its rectangle, whole or partly filled (progress bars, countdown rings).
// Without a sprite it draws its colour, over its material's main texture when that has one. Sliced images
// with a sprite border draw nine slices: the corners at the border's size, the edges stretched along one
// axis, the middle along both (the border shrinks in proportion when the rectangle is smaller than both
// borders); tiled images, and sliced ones without a border, draw stretched like simple ones.
class Image final : public ComponentT<Image, Graphic> {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Type GetType() const noexcept { return _type; }
    void SetType(Type type) noexcept { _type = type; }
    FillMethod GetFillMethod() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod method) noexcept { _fillMethod = method; }
    FillOrigin GetFillOrigin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) noexcept { _fillOrigin = origin; }
    // Clockwise for radial fills.
    bool FillClockwise() const noexcept { return _fillClockwise; }
    void SetFillClockwise(bool value) noexcept { _fillClockwise = value; }
    // 0..1 (clamped).
    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const noexcept { return _preserveAspect; }
    void SetPreserveAspect(bool value) noexcept { _preserveAspect = value; }

    // Sizes the rectangle to the sprite's pixels at the canvas's reference pixels per unit.
    void SetNativeSize();

    // The sprite's texture; without a sprite, the material's "_MainTex" (nullptr when neither).
    const Texture* MainTexture() const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    engine::Rect DrawRect() const;
    void PopulateSliced(UiMesh& mesh, const engine::Rect& rect, const engine::Rect& uv, Color32 color) const;
    void PopulateRadial(UiMesh& mesh, const engine::Rect& rect, const engine::Rect& uv, Color32 color) const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace engine
