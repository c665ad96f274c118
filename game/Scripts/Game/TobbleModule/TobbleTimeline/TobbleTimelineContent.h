#pragma once

namespace Game::TobbleModule::TobbleTimeline {

// Registers the game's character-timeline tracks, clips and markers with the timeline reader under
// their class names. Later calls do nothing.
class TobbleTimelineContent {
public:
    static void Register();

private:
    static void RegisterFlowControl();
    static void RegisterCharacterMarkers();
    static void RegisterBodyPartClips();
    static void RegisterBodyPartMarkers();
};

}  // namespace Game::TobbleModule::TobbleTimeline
