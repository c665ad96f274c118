#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/base/Thread.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class Canvas;
class Component;
class Image;
class RectTransform;
class Text;
class Transform;

// Building blocks of the engine-drawn platform overlays: a root overlay canvas that survives scene
// loads, and panels, labels and buttons laid out by anchors relative to their parent, so the
// overlays fit any window size without a layout pass.
namespace overlay {

// An overlay canvas with a raycaster on a new root object kept across scene loads.
Canvas* CreateCanvas(const std::string& name, int sortingOrder);
// Anchors the element to the parent's fraction rectangle [anchorMin, anchorMax], no offsets.
RectTransform* Stretch(Component& element, const Vector2& anchorMin, const Vector2& anchorMax);
Image* AddPanel(Transform& parent, const std::string& name, const Color& color, const Vector2& anchorMin,
                const Vector2& anchorMax);
// A centred, wrapping label that takes no touches.
Text* AddLabel(Transform& parent, const std::string& name, const std::string& text, int fontSize,
               const Vector2& anchorMin, const Vector2& anchorMax, const Color& color = Color::White());
// A coloured button with a centred label.
Button* AddButton(Transform& parent, const std::string& name, const std::string& label, int fontSize,
                  const Color& color, const Vector2& anchorMin, const Vector2& anchorMax);

// Runs the call with an overlay's state on the main thread: now when already there, else through
// the post queue, and not at all once the state is gone (its overlay object ended). The platform's
// stand-ins call their presenters from any thread.
template <class State>
void OnMainThread(const std::shared_ptr<State>& state, std::function<void(State&)> call) {
    if (Thread::IsMainThread()) {
        call(*state);
        return;
    }
    MainThreadQueue::Post([weak = std::weak_ptr<State>(state), call = std::move(call)] {
        if (auto alive = weak.lock()) {
            call(*alive);
        }
    });
}

}  // namespace overlay

}  // namespace engine
