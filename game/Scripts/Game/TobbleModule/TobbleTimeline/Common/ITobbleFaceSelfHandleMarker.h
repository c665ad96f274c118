#pragma once

namespace Game::TobbleModule {

class TobbleFace;

namespace TobbleTimeline::Common {

// A face-timeline marker that acts on the face it reaches.
class ITobbleFaceSelfHandleMarker {
public:
    virtual ~ITobbleFaceSelfHandleMarker() = default;
    virtual void Activate(TobbleFace& face) = 0;
};

}  // namespace TobbleTimeline::Common
}  // namespace Game::TobbleModule
