#pragma once

#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {

// The UI fixture plus lookups into the engine-drawn overlays: an element's centre in screen pixels
// (overlay canvases are laid out in pixels) for injected taps.
class OverlayFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MainThreadQueue::Clear();
    }
    void TearDown() override {
        MainThreadQueue::Clear();
        UiFixture::TearDown();
    }

    static GameObject* Child(GameObject* root, const std::string& path) {
        if (root == nullptr) {
            return nullptr;
        }
        Transform* found = root->GetTransform().Find(path);
        return found != nullptr ? &found->GetGameObject() : nullptr;
    }

    // Off screen (a tap there hits nothing) when the element is missing.
    static Vector2 CentreOf(GameObject* object) {
        if (object == nullptr) {
            ADD_FAILURE() << "no such element";
            return {-100, -100};
        }
        Vector3 corners[4];
        object->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    // Runs frames (draining posts from other threads) until `seconds` of unscaled time passed.
    static void RunFor(double seconds) {
        const int frames = static_cast<int>(seconds / DefaultDelta + 0.5);
        for (int i = 0; i < frames; ++i) {
            MainThreadQueue::Drain();
            RunFrame();
        }
    }
};

}  // namespace engine::testing
