/*
 * Draws render passes on the CPU into plain pixel arrays. BeginFrame sizes and blackens the
 * screen; Execute then picks a pass's target, clears the viewport and runs its commands in order.
 * DrawTriangles projects each triangle to pixels, tests pixel centres against three edge
 * functions, then shades and blends the covered ones. Targets of render textures are kept by
 * texture id between passes, so a pass that fills a texture has to run before the pass that
 * samples it.
 */
#include "engine/render/SoftwareRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Values that stay the same for a whole draw, looked up once so that the pixel loop need not
// repeat it. The defaults serve a command without a material and leave texel and vertex colour
// unchanged.
struct Shading {
    Color tint = Color::White();
    float intensity = 0.0f;
    bool postTint = false;
    const Texture* texture = nullptr;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
};

Shading ShadingOf(const DrawCommand& command) {
    Shading s;
    s.texture = command.texture;
    const Material* material = command.material;
    if (material == nullptr) {
        return s;
    }
    s.postTint = material->GetShader()->Name() == Shader::PostTint;
    auto lookupColor = [&](int id, Color fallback) {
        if (command.overrides != nullptr && command.overrides->FindColor(id) != nullptr) {
            return *command.overrides->FindColor(id);
        }
        const Color* value = material->Values().FindColor(id);
        return value != nullptr ? *value : fallback;
    };
    const int intensityId = Shader::PropertyToID("_Intensity");
    const float* intensity =
        command.overrides != nullptr ? command.overrides->FindFloat(intensityId) : nullptr;
    if (intensity == nullptr) {
        intensity = material->Values().FindFloat(intensityId);
    }
    // An intensity set nowhere counts as 0, which makes the post tint return the texel as it is.
    s.intensity = intensity != nullptr ? *intensity : 0.0f;
    s.tint = lookupColor(Material::ColorId(), Color::White());
    // Offset and scale come from the material's main-texture slot, while the texture itself comes
    // from the command.
    if (const auto* slot = material->Values().FindTexture(Material::MainTexId())) {
        s.offset = slot->offset;
        s.scale = slot->scale;
    }
    return s;
}

// One triangle edge's edge function (twice the signed area it spans with a pixel centre), with the
// tie rule that makes triangles sharing the edge cover a pixel centre lying on it exactly once.
//
// Two things make that hold in floating point. The value is always computed from the edge's end
// points in one fixed order, whichever triangle asks, so both neighbours get bit-identical values
// of opposite sign (after their own orientation) and never both see "inside". A centre exactly on
// the edge goes to the triangle for which it is a top or left edge (interior below or to the
// right); the neighbour sees the same edge running the other way, which is neither.
class EdgeFunction {
public:
    // from -> to in the triangle's winding; orient is +1 for counter-clockwise (y up), else -1.
    EdgeFunction(const Vector2& from, const Vector2& to, float orient) {
        // Orders the end points by x, then by y. An edge given as (4,1) to (0,1) or as (0,1) to
        // (4,1) is stored starting at (0,1) both times, and the flipped sign makes up for the
        // swap.
        const bool swapped = to.x < from.x || (to.x == from.x && to.y < from.y);
        _origin = swapped ? to : from;
        _end = swapped ? from : to;
        _sign = swapped ? -orient : orient;
        // Direction of travel with the interior on the left.
        const double dx = (static_cast<double>(to.x) - from.x) * orient;
        const double dy = (static_cast<double>(to.y) - from.y) * orient;
        // With the interior on the left, travelling down puts it to the right, which is a left
        // edge; travelling level towards smaller x puts it below, which is a top edge.
        _tieInside = dy < 0.0 || (dy == 0.0 && dx < 0.0);
    }

    // Positive inside, zero on the edge.
    double At(double px, double py) const {
        // Cross product of the edge with the vector to the point. For (0,0) to (4,0) and the point
        // (0.5,0.5) it gives 4 * 0.5 - 0 = 2, so the point is on the left.
        const double value = (static_cast<double>(_end.x) - _origin.x) * (py - _origin.y) -
                             (static_cast<double>(_end.y) - _origin.y) * (px - _origin.x);
        return value * _sign;
    }
    bool Covers(double value) const { return value > 0.0 || (value == 0.0 && _tieInside); }

private:
    Vector2 _origin;
    Vector2 _end;
    double _sign = 1.0;
    bool _tieInside = false;
};

// The inputs of a content shader's per-pixel function: property values looked up as the GL device
// binds them (the renderer's block over the material; unset: 0, white, zero) and the grab copy.
class SoftwareFragment final : public ShaderFragment {
public:
    // Keeps a reference to the command and a pointer to the grab copy, so both must outlive the
    // fragment. DrawTriangles makes one per draw and refills its public fields for each pixel.
    SoftwareFragment(const DrawCommand& command, const std::vector<Color32>* grab, int width, int height)
        : _command(command), _grab(grab), _width(width), _height(height) {}

    float Float(int id) const override {
        const float* value = _command.overrides != nullptr ? _command.overrides->FindFloat(id) : nullptr;
        // The material needs no null check: a pixel function runs only when DrawTriangles found a
        // program, and that requires a material.
        value = value != nullptr ? value : _command.material->Values().FindFloat(id);
        return value != nullptr ? *value : 0.0f;
    }
    Color ColorValue(int id) const override {
        const Color* value = _command.overrides != nullptr ? _command.overrides->FindColor(id) : nullptr;
        value = value != nullptr ? value : _command.material->Values().FindColor(id);
        return value != nullptr ? *value : Color::White();
    }
    Vector4 VectorValue(int id) const override {
        const Vector4* value = _command.overrides != nullptr ? _command.overrides->FindVector(id) : nullptr;
        value = value != nullptr ? value : _command.material->Values().FindVector(id);
        return value != nullptr ? *value : Vector4();
    }
    Color Grab(const Vector2& targetUv) const override {
        if (_grab == nullptr || _width <= 0 || _height <= 0) {
            return Color(0, 0, 0, 0);
        }
        // A coordinate of exactly 1 gives an index one past the end: with a width of 100, 1.0
        // becomes 100 and is clamped to 99.
        const int x = std::clamp(static_cast<int>(std::floor(targetUv.x * _width)), 0, _width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(targetUv.y * _height)), 0, _height - 1);
        return Color((*_grab)[static_cast<std::size_t>(y) * _width + x]);
    }

private:
    const DrawCommand& _command;
    const std::vector<Color32>* _grab;
    int _width;
    int _height;
};

}  // namespace

void SoftwareRenderDevice::Target::Resize(int w, int h) {
    // An unchanged size keeps the contents, so a render texture carries its picture from pass to
    // pass. A new size drops both colour and stencil.
    if (w != width || h != height) {
        width = w;
        height = h;
        color.assign(static_cast<std::size_t>(w) * h, Color32());
        stencil.assign(static_cast<std::size_t>(w) * h, 0);
    }
}

void SoftwareRenderDevice::BeginFrame() {
    // Follows the current Screen size each frame. The stencil is left alone here because Execute
    // resets it inside each pass's viewport.
    _screen.Resize(Screen::Width(), Screen::Height());
    std::fill(_screen.color.begin(), _screen.color.end(), Color32(0, 0, 0, 255));
}

SoftwareRenderDevice::Target& SoftwareRenderDevice::TargetFor(const RenderPass& pass) {
    if (!pass.target) {
        return _screen;
    }
    // The first pass into a texture creates an empty entry, which Resize then allocates.
    Target& target = _textures[pass.target->Id()];
    target.Resize(pass.target->Width(), pass.target->Height());
    return target;
}

Color SoftwareRenderDevice::Sample(const Texture* texture, float u, float v) const {
    // White is neutral in the multiplications that follow, so an untextured draw shows its vertex
    // colour and tint.
    if (texture == nullptr) {
        return Color::White();
    }
    if (const auto* image = dynamic_cast<const Texture2D*>(texture)) {
        // Floor, unlike a plain cast, rounds negative coordinates down: -0.1 on a width of 4 gives
        // -1, not 0. The index goes to GetPixel unclamped, which leaves coordinates outside the
        // image to the texture.
        const int x = static_cast<int>(std::floor(u * image->Width()));
        const int y = static_cast<int>(std::floor(v * image->Height()));
        return image->GetPixel(x, y);
    }
    auto found = _textures.find(texture->Id());
    // A texture that no pass has drawn into reads as transparent black. The width test also keeps
    // std::clamp from getting an upper bound of -1, below its lower bound.
    if (found == _textures.end() || found->second.width == 0) {
        return Color(0, 0, 0, 0);
    }
    const Target& t = found->second;
    const int x = std::clamp(static_cast<int>(std::floor(u * t.width)), 0, t.width - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * t.height)), 0, t.height - 1);
    return Color(t.color[static_cast<std::size_t>(y) * t.width + x]);
}

void SoftwareRenderDevice::Execute(const RenderPass& pass) {
    Target& target = TargetFor(pass);
    // Cuts the viewport to the target so that the clear stays inside the arrays. A viewport
    // starting at -10 with a width of 50 clears columns 0 to 39.
    const int x0 = std::max(0, static_cast<int>(pass.viewport.x));
    const int y0 = std::max(0, static_cast<int>(pass.viewport.y));
    const int x1 = std::min(target.width, static_cast<int>(pass.viewport.XMax()));
    const int y1 = std::min(target.height, static_cast<int>(pass.viewport.YMax()));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * target.width + x;
            if (pass.clearColor) {
                target.color[i] = Color32(pass.background);
            }
            // Reset even when the pass keeps the existing colours, so masks from an earlier pass
            // do not reach into this one.
            target.stencil[i] = 0;
        }
    }
    // There is no depth test: later commands paint over earlier ones, and a mask has to be written
    // before the draws that test it.
    for (const DrawCommand& command : pass.commands) {
        if (command.op == DrawOp::ClearStencil) {
            // Covers the whole target, not just the viewport.
            std::fill(target.stencil.begin(), target.stencil.end(), 0);
        } else {
            DrawTriangles(target, pass, command);
        }
    }
}

void SoftwareRenderDevice::DrawTriangles(Target& target, const RenderPass& pass, const DrawCommand& command) {
    const Shading shading = ShadingOf(command);
    // Stencil writes need nothing but the texel's alpha, so a program is looked up for Draw
    // commands alone.
    const ShaderProgram* program =
        command.op == DrawOp::Draw && command.material != nullptr && command.material->GetShader()
            ? command.material->GetShader()->Program()
            : nullptr;
    // Calling an empty std::function would throw, so a program without a pixel function is drawn
    // with the sprite maths.
    if (program != nullptr && !program->pixel) {
        program = nullptr;
    }
    if (program != nullptr && program->grabsFrame) {
        // Copied once before the first triangle, so Grab does not see pixels that this draw has
        // already blended.
        _grab = target.color;
    }
    SoftwareFragment fragment(command, program != nullptr && program->grabsFrame ? &_grab : nullptr,
                              target.width, target.height);
    const Rect& vp = pass.viewport;
    // Maps clip space to viewport pixels: -1 lands on the left or bottom edge, 1 on the right or
    // top. At 0.5 in a viewport 200 wide from 0, x becomes (0.25 + 0.5) * 200 = 150. A w of zero
    // is replaced by 1 to avoid the division.
    auto toPixel = [&](const Vector3& world) {
        const Vector4 clip = pass.viewProjection * Vector4(world.x, world.y, world.z, 1.0f);
        const float w = clip.w != 0.0f ? clip.w : 1.0f;
        return Vector2{vp.x + (clip.x / w * 0.5f + 0.5f) * vp.width,
                       vp.y + (clip.y / w * 0.5f + 0.5f) * vp.height};
    };
    // One or two left-over indices are ignored: 7 indices draw two triangles.
    for (std::uint32_t k = 0; k + 2 < command.indexCount; k += 3) {
        const RenderVertex& a = pass.vertices[pass.indices[command.firstIndex + k]];
        const RenderVertex& b = pass.vertices[pass.indices[command.firstIndex + k + 1]];
        const RenderVertex& c = pass.vertices[pass.indices[command.firstIndex + k + 2]];
        const Vector2 pa = toPixel(a.position), pb = toPixel(b.position), pc = toPixel(c.position);
        // Twice the signed area, positive for counter-clockwise. The sign merely sets the
        // orientation, so triangles of either winding are drawn.
        const double area = Vector2::Cross(pb - pa, pc - pa);
        // A triangle collapsed to a line or point has no interior, and its edge values would sum
        // to about zero in the division below.
        if (std::abs(area) < 1e-12) {
            continue;
        }
        // Each edge lies opposite the vertex whose weight its value gives.
        const float orient = area > 0.0 ? 1.0f : -1.0f;
        const EdgeFunction ea(pb, pc, orient), eb(pc, pa, orient), ec(pa, pb, orient);
        // Bounding box in whole pixels with exclusive upper ends, cut to the viewport. Corners
        // from x 2.3 to 5.1 give columns 2 to 5.
        const int minX =
            std::max(static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))), static_cast<int>(vp.x));
        const int maxX =
            std::min(static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))), static_cast<int>(vp.XMax()));
        const int minY =
            std::max(static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))), static_cast<int>(vp.y));
        const int maxY =
            std::min(static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))), static_cast<int>(vp.YMax()));
        // The second cut, to the target, keeps the index in range when the viewport reaches past
        // it.
        for (int y = std::max(minY, 0); y < std::min(maxY, target.height); ++y) {
            for (int x = std::max(minX, 0); x < std::min(maxX, target.width); ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double fa = ea.At(px, py), fb = eb.At(px, py), fc = ec.At(px, py);
                if (!ea.Covers(fa) || !eb.Covers(fb) || !ec.Covers(fc)) {
                    continue;
                }
                // The three values add up to twice the area, so dividing gives weights that sum to
                // 1. For (0,0), (4,0), (0,4) and the centre (0.5,0.5) they are 12, 2 and 2 out of
                // 16: weights 0.75, 0.125 and 0.125.
                const double sum = fa + fb + fc;
                const float wa = static_cast<float>(fa / sum);
                const float wb = static_cast<float>(fb / sum);
                const float wc = 1.0f - wa - wb;
                const std::size_t i = static_cast<std::size_t>(y) * target.width + x;
                const float u = a.uv.x * wa + b.uv.x * wb + c.uv.x * wc;
                const float v = a.uv.y * wa + b.uv.y * wb + c.uv.y * wc;
                Color texel = Sample(shading.texture, u * shading.scale.x + shading.offset.x,
                                     v * shading.scale.y + shading.offset.y);
                if (command.op == DrawOp::WriteStencil) {
                    // Alpha equal to the cutoff does not count as covered. Pixels are set and
                    // never unset here, so several masks add up until the stencil is cleared.
                    if (texel.a > command.alphaCutoff) {
                        target.stencil[i] = 1;
                    }
                    continue;
                }
                // Tested before shading, so a hidden pixel never calls the content function. Any
                // other mode lets the pixel through.
                if ((command.stencil == StencilMode::VisibleInside && target.stencil[i] != 1) ||
                    (command.stencil == StencilMode::VisibleOutside && target.stencil[i] == 1)) {
                    continue;
                }
                const Color vertex = Color(a.color) * wa + Color(b.color) * wb + Color(c.color) * wc;
                Color src;
                if (program != nullptr) {
                    fragment.uv = {u * shading.scale.x + shading.offset.x,
                                   v * shading.scale.y + shading.offset.y};
                    fragment.texel = texel;
                    fragment.vertexColor = vertex;
                    fragment.screenUv = {static_cast<float>(px / target.width),
                                         static_cast<float>(py / target.height)};
                    src = program->pixel(fragment);
                } else if (shading.postTint) {
                    // The vertex colour plays no part here, and the texel's alpha is restored
                    // afterwards so that the tint changes colour alone. Texel red 0.8 with tint
                    // 0.5 and intensity 0.5 gives halfway between 0.8 and 0.4, which is 0.6.
                    const Color tinted = texel * shading.tint;
                    src = Color::Lerp(texel, tinted, shading.intensity);
                    src.a = texel.a;
                } else {
                    src = texel * vertex * shading.tint;
                }
                const Color dst(target.color[i]);
                // Alpha outside 0 to 1 would give one of the two blend weights a negative value.
                const float alpha = std::clamp(src.a, 0.0f, 1.0f);
                Color out = src * alpha + dst * (1.0f - alpha);
                // Replaces the alpha from the line above, which weighted the source alpha by
                // itself. Half-transparent over opaque must stay 0.5 + 0.5 = 1, where the plain
                // blend gives 0.75.
                out.a = alpha + dst.a * (1.0f - alpha);
                target.color[i] = Color32(out);
            }
        }
    }
}

bool SoftwareRenderDevice::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
    pixels = _screen.color;
    width = _screen.width;
    height = _screen.height;
    // False until the first BeginFrame has given the screen a size.
    return width > 0;
}

Color32 SoftwareRenderDevice::PixelAt(int x, int y) const {
    // Outside the screen the answer is a default Color32 rather than a read past the array.
    if (x < 0 || y < 0 || x >= _screen.width || y >= _screen.height) {
        return Color32();
    }
    return _screen.color[static_cast<std::size_t>(y) * _screen.width + x];
}

}  // namespace engine
