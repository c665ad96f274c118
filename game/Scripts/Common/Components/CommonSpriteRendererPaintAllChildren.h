#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

// Keeps the sprite renderers under Root: ResetSprites gives them ResetColor; PaintSprites gathers
// them on its first call and takes one cancellation handle per renderer not tagged IgnoreTag (the
// colour change it is named for is not part of it).
class CommonSpriteRendererPaintAllChildren : public engine::ComponentT<CommonSpriteRendererPaintAllChildren> {
public:
    engine::Ref<engine::GameObject> Root;
    engine::Color TargetColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color ResetColor{1.0f, 1.0f, 1.0f, 1.0f};
    float LerpTime = 0.0f;
    std::string IgnoreTag = "IgnoreElectricityDarkening";
    bool ResetOnEnable = false;
    std::vector<std::shared_ptr<engine::CancellationTokenSource>> tokens;
    std::optional<std::vector<engine::Ref<engine::SpriteRenderer>>> spriteRenderers;

    void ResetSprites();
    void PaintSprites();

    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;
};
