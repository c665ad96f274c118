#pragma once

#include <vector>

#include "engine/base/StableList.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

// Lets the event system hit-test the graphics of the canvas beside it. A graphic is hit when it is
// active and enabled, a raycast target, not inside a canvas group that stops blocking, inside its
// masks, and under the point. Nested canvases with a raycaster of their own answer for themselves.
class GraphicRaycaster final : public ComponentT<GraphicRaycaster> {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other);
    ~GraphicRaycaster() override;

    // Appends what lies under the point, in no particular order (the event system sorts).
    void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results);
    Canvas* GetCanvas() const;

    static std::vector<GraphicRaycaster*> Active();

    // The graphics of a canvas tree in drawing order (later on top), as drawing and hit tests see them.
    static void CollectGraphics(Transform& root, std::vector<Graphic*>& out, bool stopAtRaycasters);

    void OnEnable() override;
    void OnDisable() override;

private:
    ListMembership<GraphicRaycaster> _listed;
};

}  // namespace engine
