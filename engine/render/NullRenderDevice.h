#pragma once

#include "engine/render/IRenderDevice.h"

namespace engine {

// The headless back-end: passes are built in full (sorting, masks, geometry) and then dropped.
class NullRenderDevice final : public IRenderDevice {
public:
    std::string_view Name() const override { return "null"; }
    void Execute(const RenderPass& pass) override { (void)pass; }
};

}  // namespace engine
