#pragma once

#include "engine/math/Gradient.h"
#include "engine/scene/ComponentT.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

// Tints the graphic beside it with a colour gradient across its geometry, left to right or bottom
// to top, multiplying the vertex colours. The gradient can be replaced at run time.
class UIGradient final : public ComponentT<UIGradient>, public IMeshModifier {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    const engine::Gradient& GetGradient() const noexcept { return _gradient; }
    void SetGradient(const engine::Gradient& gradient) { _gradient = gradient; }
    Direction GetDirection() const noexcept { return _direction; }
    void SetDirection(Direction direction) noexcept { _direction = direction; }

    void ModifyMesh(UiMesh& mesh) override;

private:
    engine::Gradient _gradient;
    Direction _direction = Direction::Vertical;
};

}  // namespace engine
