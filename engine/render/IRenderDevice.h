#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/RenderPass.h"

namespace engine {

// A rendering back-end. The render system hands it each camera's pass in order between
// BeginFrame and EndFrame (which presents). Main thread only.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
    virtual std::string_view Name() const = 0;
    virtual void BeginFrame() {}
    virtual void Execute(const RenderPass& pass) = 0;
    virtual void EndFrame() {}
    // The last finished frame, bottom row first; false when the back-end draws nothing.
    virtual bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
        (void)pixels, (void)width, (void)height;
        return false;
    }
};

}  // namespace engine
