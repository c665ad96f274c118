#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// The immediate-mode overlay for debug read-outs: during the OnGui event (raised once a frame,
// just before drawing) handlers call Box and Label with screen rectangles measured from the
// top-left corner, in pixels; what they asked for is drawn over every canvas that frame and
// forgotten. It takes no touches.
class DebugGui {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    struct Command {
        Rect rect;  // from the top-left corner
        std::string text;
        bool box = false;
        Color color;
    };

    static Event<>& OnGui();
    // A filled, labelled rectangle.
    static void Box(const Rect& rect, const std::string& text, const Color& color = {0.0f, 0.0f, 0.0f, 0.6f});
    static void Label(const Rect& rect, const std::string& text, const Color& color = Color::White());
    static int FontSize();
    static void SetFontSize(int size);

    // What the last frame drew.
    static const std::vector<Command>& Commands();
    // Raises OnGui and builds the overlay (the UI system's render hook calls it).
    static void RunFrame();
};

}  // namespace engine
