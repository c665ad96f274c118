#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Scripts/Game/Scenes/SceneBaseView.h"

namespace Game::GameServices::SceneServices {

// The well-known objects of one scene, found by name when the record is built. A field whose
// object (or component) was missing stays empty.
struct SceneData {
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> postFxCamera;
    engine::Ref<engine::Canvas> uiCanvas;
    engine::Ref<engine::Canvas> mainUiCanvas;
    engine::Ref<engine::Canvas> subscriptionUiCanvas;
    engine::Ref<engine::GameObject> environmentRoot;
    engine::Ref<engine::GameObject> uiRoot;
    engine::Ref<engine::MeshRenderer> postFxRenderQuad;
    engine::Ref<Scenes::SceneBaseView> sceneBaseView;
};

}  // namespace Game::GameServices::SceneServices
