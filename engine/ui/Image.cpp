/*
 * Fills a mesh with triangles for one rectangle, textured by a sprite or, without one, by the full
 * 0..1 texture range. PopulateMesh picks the path: nine slices, one whole quad, one cut quad, or a
 * fan. The positions and texture coordinates of a partial fill are cut by the same fraction, so
 * the picture is revealed rather than squeezed. The two helpers lean on the checks made there:
 * PopulateSliced uses _sprite untested, and PopulateRadial gets an amount above 0 and below 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// PopulateMesh tests both ends of this range: at 0 a filled image adds nothing, at 1 it takes the
// whole-quad path.
void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// The caller gets a borrowed pointer. A sprite that is set but destroyed falls through to the
// material here, although PopulateMesh adds no triangles for it.
const Texture* Image::MainTexture() const {
    if (_sprite && !_sprite->IsDestroyed()) {
        return _sprite->GetTexture().get();
    }
    // Without a sprite the material's main texture is drawn (a picture set on an image's own
    // material); the material keeps it alive.
    const auto& material = GetMaterial();
    return material ? material->GetTexture("_MainTex").get() : nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!_sprite || rect == nullptr) {
        return;
    }
    // A sprite 200 pixels wide at 50 pixels per unit, with a reference of 100, has the ratio 0.5
    // and becomes 400 wide. A ratio of zero or less is replaced by 1, which keeps the pixel size.
    const Canvas* canvas = GetCanvas();
    const float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    const float pixelsPerUnit = _sprite->PixelsPerUnit() / reference;
    const Vector2 size = _sprite->GetRect().Size() / (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
    // The anchors are brought together first so that the size delta is the full size and not an
    // addition to a stretched span.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

engine::Rect Image::DrawRect() const {
    const RectTransform* transform = GetRectTransform();
    engine::Rect rect = transform != nullptr ? transform->GetRect() : engine::Rect{};
    // The two height checks keep the ratios below from dividing by zero.
    if (_preserveAspect && _sprite && _sprite->GetRect().height > 0.0f && rect.height > 0.0f) {
        const float spriteRatio = _sprite->GetRect().width / _sprite->GetRect().height;
        const float rectRatio = rect.width / rect.height;
        const Vector2 pivot = transform->Pivot();
        // The rectangle shrinks along one axis and the pivot shares out the spare room. A 200x100
        // sprite in a 100x100 rectangle gets height 50; pivot 0.5 lifts the bottom edge by 25,
        // pivot 0 leaves it in place.
        if (spriteRatio > rectRatio) {
            const float height = rect.width / spriteRatio;
            rect.y += (rect.height - height) * pivot.y;
            rect.height = height;
        } else {
            const float width = rect.height * spriteRatio;
            rect.x += (rect.width - width) * pivot.x;
            rect.width = width;
        }
    }
    return rect;
}

void Image::PopulateMesh(UiMesh& mesh) {
    if (_sprite && _sprite->IsDestroyed()) {
        return;
    }
    const engine::Rect rect = DrawRect();
    const engine::Rect uv = _sprite ? _sprite->UvRect() : engine::Rect{0, 0, 1, 1};
    const Color32 color(GetColor());
    // The sliced path takes the full rectangle instead of DrawRect's result, so preserving the
    // aspect has no effect on it.
    if (_type == Type::Sliced && _sprite && _sprite->Border().SqrMagnitude() > 0.0f) {
        const RectTransform* transform = GetRectTransform();
        PopulateSliced(mesh, transform != nullptr ? transform->GetRect() : engine::Rect{}, uv, color);
        return;
    }
    if (_type != Type::Filled || _fillAmount >= 1.0f) {
        mesh.AddQuad(rect, uv, color);
        return;
    }
    if (_fillAmount <= 0.0f) {
        return;
    }
    if (_fillMethod == FillMethod::Radial360) {
        PopulateRadial(mesh, rect, uv, color);
        return;
    }
    engine::Rect part = rect;
    engine::Rect partUv = uv;
    const bool horizontal = _fillMethod == FillMethod::Horizontal;
    // An origin other than 1 fills from the left or the bottom.
    const bool fromEnd = _fillOrigin == 1;
    // With amount 0.25 a rectangle 200 wide keeps 50. From the right its x moves by 150, and the
    // texture rectangle moves by the same share of its own width.
    if (horizontal) {
        part.width *= _fillAmount;
        partUv.width *= _fillAmount;
        if (fromEnd) {
            part.x = rect.XMax() - part.width;
            partUv.x = uv.XMax() - partUv.width;
        }
    } else {
        part.height *= _fillAmount;
        partUv.height *= _fillAmount;
        if (fromEnd) {
            part.y = rect.YMax() - part.height;
            partUv.y = uv.YMax() - partUv.height;
        }
    }
    mesh.AddQuad(part, partUv, color);
}

// Nine quads: the border is the sprite's (pixels) at the canvas's reference pixels per unit.
void Image::PopulateSliced(UiMesh& mesh, const engine::Rect& rect, const engine::Rect& uv,
                           Color32 color) const {
    const Vector4 border = _sprite->Border();
    const engine::Rect& pixels = _sprite->GetRect();
    const Canvas* canvas = GetCanvas();
    const float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // This is the inverse of the ratio in SetNativeSize: with reference 100 and 50 pixels per
    // unit, a 10 pixel border is 20 units thick.
    const float unitsPerPixel = _sprite->PixelsPerUnit() > 0.0f ? reference / _sprite->PixelsPerUnit() : 1.0f;
    float left = border.x * unitsPerPixel;
    float bottom = border.y * unitsPerPixel;
    float right = border.z * unitsPerPixel;
    float top = border.w * unitsPerPixel;
    // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5. They then meet, and the
    // middle column has no width left to draw.
    if (left + right > rect.width && left + right > 0.0f) {
        const float scale = rect.width / (left + right);
        left *= scale;
        right *= scale;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float scale = rect.height / (bottom + top);
        bottom *= scale;
        top *= scale;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    const float width = std::max(pixels.width, 1e-6f);
    const float height = std::max(pixels.height, 1e-6f);
    // The texture cuts use the border in unscaled pixels, so a border that was shrunk above still
    // shows its whole artwork. The floor on width and height avoids dividing by zero.
    const float us[4] = {uv.x, uv.x + uv.width * border.x / width, uv.XMax() - uv.width * border.z / width,
                         uv.XMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * border.y / height,
                         uv.YMax() - uv.height * border.w / height, uv.YMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const engine::Rect part(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
            // Slices without area, such as those of a side whose border is zero, add no vertices.
            if (part.width <= 0.0f || part.height <= 0.0f) {
                continue;
            }
            mesh.AddQuad(
                part, engine::Rect(us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]),
                color);
        }
    }
}

// A fan from the centre over the part of the rectangle's outline the fill covers, starting at the
// origin side's midpoint.
void Image::PopulateRadial(UiMesh& mesh, const engine::Rect& rect, const engine::Rect& uv,
                           Color32 color) const {
    const Vector2 centre = rect.Center();
    const float half = 0.5f;
    // Directions (in unit-square terms) of the origin: bottom, right, top, left.
    static constexpr float originAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // The clamp keeps an out-of-range origin from indexing past the table.
    const float start = originAngles[std::clamp(_fillOrigin, 0, 3)];
    // Angles grow anticlockwise, so a clockwise sweep is negative. A quarter from the bottom runs
    // from -90 to -180, which is the left side.
    const float sweep = 360.0f * _fillAmount * (_fillClockwise ? -1.0f : 1.0f);
    auto pointAt = [&](float degrees) {
        const float radians = degrees * Mathf::Deg2Rad;
        Vector2 d{std::cos(radians), std::sin(radians)};
        // Dividing by the larger component stretches the direction until it touches the square: 45
        // degrees lands on (1, 1). The larger component of a unit direction is at least about 0.7,
        // so the divisor can't be zero.
        const float scale = half / std::max(std::abs(d.x), std::abs(d.y));
        return Vector2{half + d.x * scale, half + d.y * scale};  // on the unit square's outline
    };
    std::vector<float> angles{start};
    // Every corner passed on the way.
    for (float corner = -135.0f; corner < 540.0f; corner += 90.0f) {
        const float lo = std::min(start, start + sweep);
        const float hi = std::max(start, start + sweep);
        // Shifting by whole turns covers sweeps that leave the base range, and it yields the same
        // corner more than once, hence the search for duplicates. Exact comparison works because
        // the values are multiples of 45. The bounds are strict because both ends are added
        // separately.
        for (float c = corner - 360.0f; c <= corner + 360.0f; c += 360.0f) {
            if (c > lo && c < hi && std::find(angles.begin(), angles.end(), c) == angles.end()) {
                angles.push_back(c);
            }
        }
    }
    angles.push_back(start + sweep);
    // Sorting in the direction of the sweep keeps the start first and makes neighbouring points
    // share a triangle. The quarter above gives -90, -135, -180.
    if (sweep < 0.0f) {
        std::sort(angles.begin(), angles.end(), std::greater<>());
    } else {
        std::sort(angles.begin(), angles.end());
    }
    auto place = [&](const Vector2& unit) {
        UiVertex v;
        v.position = {rect.x + unit.x * rect.width, rect.y + unit.y * rect.height, 0.0f};
        v.uv = {uv.x + unit.x * uv.width, uv.y + unit.y * uv.height};
        v.color = color;
        return v;
    };
    // The mesh may already hold vertices, so the fan's indices count from here.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(place({(centre.x - rect.x) / std::max(rect.width, 1e-6f),
                                   (centre.y - rect.y) / std::max(rect.height, 1e-6f)}));
    for (float angle : angles) {
        mesh.vertices.push_back(place(pointAt(angle)));
    }
    // Vertex base is the centre, and n outline points give n - 1 triangles: two for the quarter
    // with its three points.
    for (std::uint32_t i = 1; i + 1 < angles.size() + 1; ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
}

}  // namespace engine
