/*
 * Fills a track with clips and markers and supplies the default playables for a director's graph.
 * Clips and markers get a raw pointer back to the track as they are added, so the track must stay
 * at its address and outlive their use of it.
 */
#include "engine/anim/timeline/TrackAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/timeline/PlayableAsset.h"
#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/anim/timeline/PlayableGraph.h"
#include "engine/base/Exceptions.h"

namespace engine {

TimelineClip& TrackAsset::AddClip(std::shared_ptr<PlayableAsset> asset, double start, double duration) {
    auto clip = std::make_unique<TimelineClip>(std::move(asset));
    if (duration < 0.0) {
        const double natural = clip->Asset() ? clip->Asset()->Duration() : 0.0;
        // An endless asset has no usable length, so its clip gets 0 and needs an explicit duration
        // to cover any time.
        duration = std::isfinite(natural) ? natural : 0.0;
    }
    clip->SetStart(start);
    clip->SetDuration(duration);
    // The asset is read through the clip because the parameter was moved from above.
    if (clip->Asset()) {
        clip->SetDisplayName(clip->Asset()->Name());
    }
    clip->_track = this;
    _clips.push_back(std::move(clip));
    return *_clips.back();
}

double TrackAsset::ClipsEnd() const {
    // Starting at 0 means that clips ending before time 0 still give 0.
    double end = 0.0;
    for (const auto& clip : _clips) {
        end = std::max(end, clip->End());
    }
    return end;
}

void TrackAsset::AddMarkerUntyped(const std::shared_ptr<Marker>& marker, double time) {
    if (!marker) {
        throw ArgumentNullException("marker");
    }
    // Time and parent are stored in the shared marker itself, so adding it again elsewhere
    // overwrites both.
    marker->SetTime(time);
    marker->_parent = this;
    _markers.push_back(marker);
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) {
    (void)owner;
    return graph.CreatePlayable(nullptr, inputCount);
}

Playable TrackAsset::CreateClipPlayable(PlayableGraph& graph, GameObject& owner, TimelineClip& clip) {
    if (!clip.Asset()) {
        return graph.CreatePlayable(nullptr, 0);
    }
    return clip.Asset()->CreatePlayable(graph, owner);
}

}  // namespace engine
