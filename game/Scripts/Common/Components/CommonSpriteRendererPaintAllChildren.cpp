/*
 * Collects the sprite renderers under Root once, on the first PaintSprites call, and reuses that
 * list for resetting colours and for creating cancellation sources. Disabling cancels and disposes
 * the sources but keeps the list for the next enable.
 */
#include "game/Scripts/Common/Components/CommonSpriteRendererPaintAllChildren.h"

void CommonSpriteRendererPaintAllChildren::OnEnable() {
    // Without an assigned Root the component works on its own object.
    if (Root == nullptr) {
        Root = &GetGameObject();
    }
    tokens.clear();
    if (ResetOnEnable) {
        ResetSprites();
    }
}

void CommonSpriteRendererPaintAllChildren::OnDisable() {
    for (const auto& token : tokens) {
        token->Cancel();
        token->Dispose();
    }
    tokens.clear();
}

void CommonSpriteRendererPaintAllChildren::ResetSprites() {
    // Until PaintSprites has gathered the renderers there is nothing to reset, so ResetOnEnable
    // has no effect on an enable before that.
    if (!spriteRenderers) {
        return;
    }
    for (const auto& renderer : *spriteRenderers) {
        if (engine::SpriteRenderer* sprite = renderer.Get()) {
            sprite->SetColor(ResetColor);
        }
    }
}

void CommonSpriteRendererPaintAllChildren::PaintSprites() {
    // The optional tells "not gathered yet" from "gathered but empty", so the search is not
    // repeated; renderers added later are not picked up.
    if (!spriteRenderers) {
        spriteRenderers.emplace();
        if (engine::GameObject* root = Root.Get()) {
            for (engine::SpriteRenderer* renderer :
                 root->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
                spriteRenderers->emplace_back(renderer);
            }
        }
    }
    for (const auto& renderer : *spriteRenderers) {
        if (engine::SpriteRenderer* sprite = renderer.Get();
            sprite != nullptr && !sprite->GetGameObject().CompareTag(IgnoreTag)) {
            tokens.push_back(std::make_shared<engine::CancellationTokenSource>());
        }
    }
}

void CommonSpriteRendererPaintAllChildren::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(Root);
    if (spriteRenderers) {
        refs(*spriteRenderers);
    }
}
