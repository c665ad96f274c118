#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {

// Builds the window of a type from its container template under its parent canvas (nothing is
// instantiated until the window's Create).
using WindowBuilder = std::function<std::shared_ptr<EffectGuiBehaviour>(
    engine::GameObject* templateObject, engine::RectTransform* parent, WindowType type)>;

// The builder of a window class: its constructor takes (template, parent) or, for a class that
// serves several types, (template, parent, type).
template <class T>
WindowBuilder BuilderOf() {
    return [](engine::GameObject* templateObject, engine::RectTransform* parent,
              WindowType type) -> std::shared_ptr<EffectGuiBehaviour> {
        if constexpr (std::is_constructible_v<T, engine::GameObject*, engine::RectTransform*, WindowType>) {
            return std::make_shared<T>(templateObject, parent, type);
        } else {
            (void)type;
            return std::make_shared<T>(templateObject, parent);
        }
    };
}

}  // namespace Ui::UiManager
