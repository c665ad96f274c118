#include "engine/render/SoftwareRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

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
    s.intensity = intensity != nullptr ? *intensity : 0.0f;
    s.tint = lookupColor(Material::ColorId(), Color::White());
    if (const auto* slot = material->Values().FindTexture(Material::MainTexId())) {
        s.offset = slot->offset;
        s.scale = slot->scale;
    }
    return s;
}

}  // namespace

void SoftwareRenderDevice::Target::Resize(int w, int h) {
    if (w != width || h != height) {
        width = w;
        height = h;
        color.assign(static_cast<std::size_t>(w) * h, Color32());
        stencil.assign(static_cast<std::size_t>(w) * h, 0);
    }
}

void SoftwareRenderDevice::BeginFrame() {
    _screen.Resize(Screen::Width(), Screen::Height());
    std::fill(_screen.color.begin(), _screen.color.end(), Color32(0, 0, 0, 255));
}

SoftwareRenderDevice::Target& SoftwareRenderDevice::TargetFor(const RenderPass& pass) {
    if (!pass.target) {
        return _screen;
    }
    Target& target = _textures[pass.target->Id()];
    target.Resize(pass.target->Width(), pass.target->Height());
    return target;
}

Color SoftwareRenderDevice::Sample(const Texture* texture, float u, float v) const {
    if (texture == nullptr) {
        return Color::White();
    }
    if (const auto* image = dynamic_cast<const Texture2D*>(texture)) {
        const int x = static_cast<int>(std::floor(u * image->Width()));
        const int y = static_cast<int>(std::floor(v * image->Height()));
        return image->GetPixel(x, y);
    }
    auto found = _textures.find(texture->Id());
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
            target.stencil[i] = 0;
        }
    }
    for (const DrawCommand& command : pass.commands) {
        if (command.op == DrawOp::ClearStencil) {
            std::fill(target.stencil.begin(), target.stencil.end(), 0);
        } else {
            DrawTriangles(target, pass, command);
        }
    }
}

void SoftwareRenderDevice::DrawTriangles(Target& target, const RenderPass& pass, const DrawCommand& command) {
    const Shading shading = ShadingOf(command);
    const Rect& vp = pass.viewport;
    auto toPixel = [&](const Vector3& world) {
        const Vector4 clip = pass.viewProjection * Vector4(world.x, world.y, world.z, 1.0f);
        const float w = clip.w != 0.0f ? clip.w : 1.0f;
        return Vector2{vp.x + (clip.x / w * 0.5f + 0.5f) * vp.width,
                       vp.y + (clip.y / w * 0.5f + 0.5f) * vp.height};
    };
    for (std::uint32_t k = 0; k + 2 < command.indexCount; k += 3) {
        const RenderVertex& a = pass.vertices[pass.indices[command.firstIndex + k]];
        const RenderVertex& b = pass.vertices[pass.indices[command.firstIndex + k + 1]];
        const RenderVertex& c = pass.vertices[pass.indices[command.firstIndex + k + 2]];
        const Vector2 pa = toPixel(a.position), pb = toPixel(b.position), pc = toPixel(c.position);
        const float area = Vector2::Cross(pb - pa, pc - pa);
        if (std::abs(area) < 1e-12f) {
            continue;
        }
        const int minX =
            std::max(static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))), static_cast<int>(vp.x));
        const int maxX =
            std::min(static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))), static_cast<int>(vp.XMax()));
        const int minY =
            std::max(static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))), static_cast<int>(vp.y));
        const int maxY =
            std::min(static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))), static_cast<int>(vp.YMax()));
        for (int y = std::max(minY, 0); y < std::min(maxY, target.height); ++y) {
            for (int x = std::max(minX, 0); x < std::min(maxX, target.width); ++x) {
                const Vector2 p{x + 0.5f, y + 0.5f};
                const float wa = Vector2::Cross(pb - p, pc - p) / area;
                const float wb = Vector2::Cross(pc - p, pa - p) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) {
                    continue;
                }
                const std::size_t i = static_cast<std::size_t>(y) * target.width + x;
                const float u = a.uv.x * wa + b.uv.x * wb + c.uv.x * wc;
                const float v = a.uv.y * wa + b.uv.y * wb + c.uv.y * wc;
                Color texel = Sample(shading.texture, u * shading.scale.x + shading.offset.x,
                                     v * shading.scale.y + shading.offset.y);
                if (command.op == DrawOp::WriteStencil) {
                    if (texel.a > command.alphaCutoff) {
                        target.stencil[i] = 1;
                    }
                    continue;
                }
                if ((command.stencil == StencilMode::VisibleInside && target.stencil[i] != 1) ||
                    (command.stencil == StencilMode::VisibleOutside && target.stencil[i] == 1)) {
                    continue;
                }
                const Color vertex = Color(a.color) * wa + Color(b.color) * wb + Color(c.color) * wc;
                Color src;
                if (shading.postTint) {
                    const Color tinted = texel * shading.tint;
                    src = Color::Lerp(texel, tinted, shading.intensity);
                    src.a = texel.a;
                } else {
                    src = texel * vertex * shading.tint;
                }
                const Color dst(target.color[i]);
                const float alpha = std::clamp(src.a, 0.0f, 1.0f);
                Color out = src * alpha + dst * (1.0f - alpha);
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
    return width > 0;
}

Color32 SoftwareRenderDevice::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _screen.width || y >= _screen.height) {
        return Color32();
    }
    return _screen.color[static_cast<std::size_t>(y) * _screen.width + x];
}

}  // namespace engine
