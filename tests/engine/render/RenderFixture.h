#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine::testing {

// A headless scene with an orthographic main camera at (0, 0, -10) showing 10 x 10 units on a
// 100 x 100 pixel screen (10 pixels per unit, origin at pixel 50, 50), and helpers for solid
// shapes. Software() swaps in the CPU rasteriser so a test can look at pixels.
class RenderFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(100, 100);
        GameObject* eye = Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(Color::Black());
    }

    SoftwareRenderDevice& Software() {
        auto device = std::make_unique<SoftwareRenderDevice>();
        SoftwareRenderDevice& ref = *device;
        RenderSystem::SetDevice(std::move(device));
        return ref;
    }

    static std::shared_ptr<Sprite> Solid(SpriteShapeKind kind, int pixels, const Color& color) {
        SpriteShape shape;
        shape.kind = kind;
        shape.width = shape.height = pixels;
        shape.color = color;
        shape.pixelsPerUnit = static_cast<float>(pixels) / 2.0f;  // 2 x 2 units
        return shape.Rasterise();
    }

    SpriteRenderer* AddSprite(const char* name, const Vector3& position, const Color& color,
                              SpriteShapeKind kind = SpriteShapeKind::Rectangle,
                              Transform* parent = nullptr) {
        GameObject* object = Create(name, parent);
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Solid(kind, 32, color));
        return renderer;
    }

    // The instance ids the main camera drew in the last frame, in order.
    static const std::vector<int>& DrawOrder() { return RenderSystem::LastPasses().at(0).drawOrder; }

    Camera* camera = nullptr;
};

}  // namespace engine::testing
