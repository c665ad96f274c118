#pragma once

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace TobbleTestSupport {

// Makes the scene's main camera ("Main Camera", tagged "MainCamera"): orthographic, showing
// `orthographicSize` units above and below its centre over a dark grey background. It stands at the
// origin until the test places it.
inline engine::Camera* AddMainCamera(float orthographicSize) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(orthographicSize);
    camera->SetBackgroundColor(engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    return camera;
}

}  // namespace TobbleTestSupport
