/*
 * Teaches the timeline reader to build the weapons' track and clip; the clip's lambda fills in the
 * fields when such a clip is read, not at registration.
 */
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineContent.h"

#include "engine/anim/timeline/TimelineContent.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponAudioRandomClip.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponAudioTrack.h"

namespace Game::Weapons::Timelines {

void WeaponTimelineContent::Register() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    using engine::TimelineContent;
    TimelineContent::RegisterTrack<WeaponAudioTrack>("WeaponAudioTrack");
    TimelineContent::RegisterClip<WeaponAudioRandomClip>(
        "WeaponAudioRandomClip", [](engine::ContentReader& reader, WeaponAudioRandomClip& clip) {
            reader.Field("audioConfig", clip.audioConfig);
            reader.Field("audioPackKey", clip.audioPackKey);
            // The loop flag sits behind accessors, so it is read into a local that starts with the
            // clip's current value and is then set back.
            bool loop = clip.Loop();
            reader.Field("loop", loop);
            clip.SetLoop(loop);
        });
}

}  // namespace Game::Weapons::Timelines
