#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/SceneObjectExtension.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

void SceneObjectExtension::SetLayerRecursively(engine::GameObject* object, int newLayer) {
    if (object == nullptr) {
        return;
    }
    object->SetLayer(newLayer);
    for (engine::Transform* child : object->GetTransform().Children()) {
        SetLayerRecursively(&child->GetGameObject(), newLayer);
    }
}

void SceneObjectExtension::SetSortingLayerRecursively(engine::GameObject* object, int newLayer,
                                                      std::optional<int> newOrder) {
    if (object == nullptr) {
        return;
    }
    if (auto* renderer = object->GetComponent<engine::Renderer>()) {
        renderer->SetSortingLayerID(newLayer);
        if (newOrder) {
            renderer->SetSortingOrder(*newOrder);
        }
    }
    if (auto* canvas = object->GetComponent<engine::Canvas>()) {
        if (newOrder) {
            canvas->SetSortingOrder(*newOrder);
        }
    }
    for (engine::Transform* child : object->GetTransform().Children()) {
        SetSortingLayerRecursively(&child->GetGameObject(), newLayer, newOrder);
    }
}
