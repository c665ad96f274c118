#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture (a splash picture, a video frame) drawn into its rectangle through a uv rectangle.
class RawImage final : public ComponentT<RawImage, Graphic> {
public:
    const std::shared_ptr<Texture>& GetTexture() const noexcept { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const engine::Rect& UvRect() const noexcept { return _uvRect; }
    void SetUvRect(const engine::Rect& rect) noexcept { _uvRect = rect; }

    const Texture* MainTexture() const override { return _texture.get(); }

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    std::shared_ptr<Texture> _texture;
    engine::Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine
