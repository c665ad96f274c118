#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Camera;
class Material;
class RectTransform;
class Texture;

// Base of every UI element that draws (image, raw image, text): a colour, a material, and whether
// touches hit it. It fills its triangles in its rectangle's local space when the canvas draws and
// when a test asks; effects beside it rewrite them. Hit tests take the rectangle unless a subclass
// narrows it.
class Graphic : public Behaviour {
public:
    const Color& GetColor() const noexcept { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // Shortcut for the colour's alpha.
    float Alpha() const noexcept { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    const std::shared_ptr<Material>& GetMaterial() const noexcept { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    // A colour multiplied into every vertex after the graphic's own colour and effects (white: none);
    // selectables set it for their colour-tint transition.
    const Color& TintColor() const noexcept { return _tint; }
    void SetTintColor(const Color& tint) noexcept { _tint = tint; }
    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool value) noexcept { _raycastTarget = value; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Its triangles in local space with the effects applied (colour before canvas-group alpha).
    void BuildMesh(UiMesh& mesh);
    // The texture drawn (nullptr: white).
    virtual const Texture* MainTexture() const { return nullptr; }
    // Whether a local point inside the rectangle hits this graphic.
    virtual bool HitTest(const Vector2& localPoint) const;

    void Awake() override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    virtual void PopulateMesh(UiMesh& mesh);

private:
    Color _color = Color::White();
    std::shared_ptr<Material> _material;
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
