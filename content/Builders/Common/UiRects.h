#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

// Rectangle helpers the UI template builders share.
namespace Content::UiRects {

// The object's rectangle, added when it has none.
inline engine::RectTransform* Rect(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect : object.AddComponent<engine::RectTransform>();
}

// The object's rectangle filling its parent.
inline engine::RectTransform* Stretch(engine::GameObject& object) {
    engine::RectTransform* rect = Rect(object);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return rect;
}

}  // namespace Content::UiRects
