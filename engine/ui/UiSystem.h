#pragma once

#include <vector>

#include "engine/base/StableList.h"

namespace engine {

class Camera;
class Canvas;
class GraphicRaycaster;
class Transform;

// Drives the UI from the frame: after input is read it lets the current event system route the
// fingers; after late updates it runs the canvas update (scalers, placement of root canvases,
// layout groups and fitters, parents first); before rendering it keeps one canvas batch per root
// canvas for the render system to draw, with a camera of its own for overlay canvases. Installed
// by engine::Engine's constructor.
class UiSystem {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    // The layer overlay canvases draw on and the overlay camera sees.
    static constexpr int UiLayer = 5;

    static void EnsureInstalled();

    // Scalers, placement and layout of every root canvas now (tests call it to lay out at once).
    static void UpdateCanvases();
    // Layout of one tree: groups and fitters, parents before children.
    static void LayoutTree(Transform& root);
    // Batches for this frame's root canvases.
    static void SyncBatches();
    // The camera that draws overlay canvases (made on first use), or nullptr headless before use.
    static Camera* OverlayCamera();

    // The enabled canvases and raycasters of the current engine, in enabling order.
    static StableList<Canvas>& Canvases();
    static StableList<GraphicRaycaster>& Raycasters();
};

}  // namespace engine
