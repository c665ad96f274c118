#pragma once

namespace Game::Weapons::Timelines {

// Registers the weapons' timeline track and clip with the timeline reader under their class names:
// "WeaponAudioTrack" and "WeaponAudioRandomClip" (fields "audioConfig", the weapon's effects record
// written inline, "audioPackKey" and "loop"). Later calls do nothing.
class WeaponTimelineContent {
public:
    static void Register();
};

}  // namespace Game::Weapons::Timelines
