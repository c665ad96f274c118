#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/render/DrawSink.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentT.h"

namespace engine {

class Camera;

// How a renderer relates to the sprite masks that cover it.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Base of everything that draws: it carries the sorting layer and order, the material (shared, or
// the renderer's own copy), a property block and the mask interaction. While enabled and active it
// is listed with the render system, which culls, sorts and asks it for geometry each frame.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    int SortingLayerID() const noexcept { return _sortingLayerId; }
    void SetSortingLayerID(int id) noexcept { _sortingLayerId = id; }
    const std::string& SortingLayerName() const;
    // Unknown names select "Default".
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

    // The material as assigned; changes to it show on every renderer sharing it.
    const std::shared_ptr<Material>& SharedMaterial() const noexcept { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made on first use from the shared material; later calls return
    // the same copy. Copies of this renderer (Instantiate) make their own on first use.
    std::shared_ptr<Material> GetMaterial();
    // Assigns a material this renderer treats as its own.
    void SetMaterial(std::shared_ptr<Material> material);

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const noexcept { return _block && !_block->IsEmpty(); }

    SpriteMaskInteraction MaskInteraction() const noexcept { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) noexcept { _maskInteraction = interaction; }

    bool ForceRenderingOff() const noexcept { return _forceRenderingOff; }
    void SetForceRenderingOff(bool off) noexcept { _forceRenderingOff = off; }

    // World-space bounds of what it draws.
    virtual Bounds GetBounds() const = 0;
    // Drawn by some camera in the last rendered frame.
    bool IsVisible() const noexcept { return _visibleFrame != 0 && _visibleFrame == _lastRenderFrame; }

    // --- Render system side -----------------------------------------------------------------------
    // Whether it would draw anything now (a sprite set, points present...).
    virtual bool HasGeometry() const { return true; }
    // Writes the geometry; the system has already called sink.Begin with the renderer's state
    // unless the renderer needs several states (it may call Begin again, keeping stencil).
    virtual void Emit(DrawSink& sink, const Camera& camera) = 0;
    // The main texture drawn (a sprite's texture, else the material's).
    virtual const Texture* MainTexture() const;
    const MaterialProperties* BlockValues() const noexcept {
        return HasPropertyBlock() ? &_block->Values() : nullptr;
    }
    void MarkVisible(long frame) noexcept { _visibleFrame = frame; }
    static void SetRenderFrame(long frame) noexcept { _lastRenderFrame = frame; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer();
    Renderer(const Renderer& other);

private:
    friend class RenderSystem;

    std::shared_ptr<Material> _material;
    std::shared_ptr<MaterialPropertyBlock> _block;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
    bool _ownsMaterial = false;
    bool _forceRenderingOff = false;
    bool _registered = false;
    long _visibleFrame = 0;
    static inline long _lastRenderFrame = 0;
};

}  // namespace engine
