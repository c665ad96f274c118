#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleTimelineContent.h"

#include "engine/anim/timeline/TimelineContent.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/BodyPartShakeClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/TobbleBodyPartTrack.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleBloodSettingsMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleDirectionMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceMoodMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Markers/TobbleFaceStopTimelineMarker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteClip.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteTrack.h"

namespace Game::TobbleModule::TobbleTimeline {

void TobbleTimelineContent::Register() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    using engine::TimelineContent;
    TimelineContent::RegisterTrack<Timeline::SpriteTrack>("SpriteTrack");
    TimelineContent::RegisterClip<Timeline::SpriteClip>(
        "SpriteClip", [](engine::ContentReader& reader, Timeline::SpriteClip& clip) {
            engine::AssetRef<engine::Sprite> sprite;
            reader.Field("sprite", sprite);
            clip.template_.sprite = sprite.Get();
        });
    TimelineContent::RegisterTrack<BodyParts::TobbleBodyPartTrack>("TobbleBodyPartTrack");
    TimelineContent::RegisterClip<BodyParts::BodyPartShakeClip>(
        "BodyPartShakeClip", [](engine::ContentReader& reader, BodyParts::BodyPartShakeClip& clip) {
            auto& shake = clip.template_;
            reader.Field("TobbleParts", shake.TobbleParts);
            reader.Field("ShakeAxisAngle", shake.ShakeAxisAngle);
            reader.Field("Frequency", shake.Frequency);
            reader.Field("Amplitude", shake.Amplitude);
            reader.Field("ApplyOnWelded", shake.ApplyOnWelded);
            reader.Field("ApplyOnHolded", shake.ApplyOnHolded);
        });
    TimelineContent::RegisterMarker<Markers::TobbleDirectionMarker>(
        "TobbleDirectionMarker", [](engine::ContentReader& reader, Markers::TobbleDirectionMarker& marker) {
            reader.Field("Direction", marker.Direction);
            reader.Field("Range", marker.Range);
        });
    TimelineContent::RegisterMarker<Markers::TobbleFaceStopTimelineMarker>("TobbleFaceStopTimelineMarker");
    TimelineContent::RegisterMarker<Markers::TobbleBloodSettingsMarker>(
        "TobbleBloodSettingsMarker",
        [](engine::ContentReader& reader, Markers::TobbleBloodSettingsMarker& marker) {
            reader.Field("part", marker.part);
            reader.Field("particlesPerHit", marker.particlesPerHit);
            reader.Field("spotSize", marker.spotSize);
            reader.Field("spawnProbability", marker.spawnProbability);
        });
    TimelineContent::RegisterMarker<Markers::TobbleFaceMoodMarker>(
        "TobbleFaceMoodMarker", [](engine::ContentReader& reader, Markers::TobbleFaceMoodMarker& marker) {
            reader.Field("mood", marker.mood);
        });
}

}  // namespace Game::TobbleModule::TobbleTimeline
