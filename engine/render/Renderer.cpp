/*
 * Holds the drawing state that renderers share and ties their enabling to the render system's
 * lists. Materials are copied on first use: _ownsMaterial tells whether _material is treated as
 * private to this renderer, and the setters and GetMaterial keep the two in step. Property blocks
 * are copied in and out, so a caller can change its block afterwards without effect here.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {

const std::shared_ptr<Material>& DefaultSpriteMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto created = Material::Create(Shader::SpritesDefault);
        created->SetName("Sprites-Default");
        return created;
    }();
    return material;
}

}  // namespace

Renderer::Renderer() : _material(DefaultSpriteMaterial()) {}

// The material is shared but the block is cloned. _ownsMaterial and _registered stay false, so the
// copy clones the material when GetMaterial is called on it and registers when it is enabled.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      _material(other._material),
      _block(other._block ? std::make_shared<MaterialPropertyBlock>(*other._block) : nullptr),
      _sortingLayerId(other._sortingLayerId),
      _sortingOrder(other._sortingOrder),
      _maskInteraction(other._maskInteraction),
      _forceRenderingOff(other._forceRenderingOff) {}

Renderer::~Renderer() {
    // Without this the render system would keep a dangling pointer if destruction came without
    // OnDisable.
    if (_registered) {
        RenderSystem::Unregister(this);
    }
}

void Renderer::OnEnable() {
    RenderSystem::Register(this);
    _registered = true;
}

void Renderer::OnDisable() {
    RenderSystem::Unregister(this);
    _registered = false;
}

const std::string& Renderer::SortingLayerName() const {
    return SortingLayer::IDToName(_sortingLayerId);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    _sortingLayerId = SortingLayer::NameToID(name);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownsMaterial = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!_ownsMaterial && _material) {
        _material = Material::Instantiate(*_material);
        _ownsMaterial = true;
    }
    return _material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownsMaterial = _material != nullptr;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    // An empty block is stored as null, so clearing the overrides means passing an empty block.
    _block = block.IsEmpty() ? nullptr : std::make_shared<MaterialPropertyBlock>(block);
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    // With no block stored, the caller's block is emptied, not left as it was.
    block = _block ? *_block : MaterialPropertyBlock();
}

const Texture* Renderer::MainTexture() const {
    if (!_material) {
        return nullptr;
    }
    const auto* slot = _material->Values().FindTexture(Material::MainTexId());
    // Null is a valid answer here: a draw without a texture comes out white.
    return slot != nullptr ? slot->texture.get() : nullptr;
}

}  // namespace engine
