/*
 * Gives UI tests a ready scene and short helpers for placing elements and playing touches.
 * Elements are positioned from their parent's bottom-left corner, so under the overlay canvas the
 * numbers given to AddImage or AddElement can be compared directly with the screen points given to
 * Tap and Drag. The touch helpers run frames themselves, so their effects can be checked as soon
 * as they return.
 */
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine::testing {

// A headless scene with a 400 x 300 screen, an overlay canvas (with a raycaster) and an event
// system; fingers are fed through Input and routed when a frame runs (the engine's input hook
// advances them).
class UiFixture : public SceneFixture {
protected:
    // A derived fixture that overrides this must call it, or eventSystem and canvas stay null.
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(400, 300);
        GameObject* systemObject = Create("EventSystem");
        eventSystem = systemObject->AddComponent<EventSystem>();
        canvas = MakeCanvas("Canvas");
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* object = Create(name);
        Canvas* made = object->AddComponent<Canvas>();
        made->SetSortingOrder(sortingOrder);
        object->AddComponent<GraphicRaycaster>();
        return made;
    }

    // A child rectangle anchored at the parent's bottom-left corner, pivot at its own bottom-left.
    static RectTransform* Place(GameObject* object, Transform& parent, float x, float y, float width,
                                float height) {
        object->GetTransform().SetParent(&parent, false);
        RectTransform* rect = object->GetComponent<RectTransform>();
        // A rectangle the object already has is reused, so pointers to it stay valid and no second
        // one is added.
        if (rect == nullptr) {
            rect = object->AddComponent<RectTransform>();
        }
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // (0, 0) the anchored position is the lower-left corner. Values of 100, 100, 200, 20
        // therefore cover 100 to 300 by 100 to 120 in the parent.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({width, height});
        rect->SetAnchoredPosition({x, y});
        return rect;
    }

    template <class T>
    T* AddElement(const std::string& name, Transform& parent, float x, float y, float width, float height) {
        GameObject* object = Create(name, &parent);
        T* element = object->AddComponent<T>();
        Place(object, parent, x, y, width, height);
        return element;
    }

    Image* AddImage(const std::string& name, Transform& parent, float x, float y, float width, float height) {
        return AddElement<Image>(name, parent, x, y, width, height);
    }

    // Press and release get a frame each, so they are routed as two separate steps.
    static void Tap(const Vector2& at, int finger = 0) {
        Input::FingerDown(finger, at);
        RunFrame();
        Input::FingerUp(finger, at);
        RunFrame();
    }

    static void Drag(const Vector2& from, const Vector2& to, int steps = 4, int finger = 0) {
        Input::FingerDown(finger, from);
        RunFrame();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division from truncating to zero. The last step lands exactly on
            // the end point: two steps from x = 250 to 320 move to 285 and then 320. With zero
            // steps there is only a press and a release.
            Input::FingerMove(finger, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            RunFrame();
        }
        Input::FingerUp(finger, to);
        RunFrame();
    }

    EventSystem* eventSystem = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
