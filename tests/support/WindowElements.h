#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace TobbleTestSupport {

// What a UI test does with a window's elements by name; a fixture derives from it to call them
// unqualified.
class WindowElements {
public:
    // Invokes the click of the element's button (taps are the event system's); fails without one.
    static void Click(const Ui::UiManager::EffectGuiBehaviour& window, const std::string& element) {
        engine::Button* button = nullptr;
        ASSERT_TRUE(window.TryGetElementComponent(element, button) && button != nullptr) << element;
        button->OnClick().Invoke();
    }
    // The text of the element's Text, or "<none>".
    static std::string TextOf(const Ui::UiManager::EffectGuiBehaviour& window, const std::string& element) {
        engine::Text* text = nullptr;
        return window.TryGetElementComponent(element, text) && text != nullptr ? text->GetText() : "<none>";
    }
};

}  // namespace TobbleTestSupport
