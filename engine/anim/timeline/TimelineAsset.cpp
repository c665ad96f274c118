/*
 * Holds a timeline's tracks and its own markers, and works out its length from them. Adding a
 * track or marker also sets its link back to the timeline or track, so items should be added
 * through these methods.
 */
#include "engine/anim/timeline/TimelineAsset.h"

#include <algorithm>

#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/base/Exceptions.h"

namespace engine {

void TimelineAsset::AddTrack(const std::shared_ptr<TrackAsset>& track, std::string name) {
    if (!track) {
        throw ArgumentNullException("track");
    }
    track->SetName(std::move(name));
    track->_timeline = this;
    _tracks.push_back(track);
}

std::vector<PlayableBinding> TimelineAsset::Outputs() const {
    std::vector<PlayableBinding> outputs;
    outputs.reserve(_tracks.size());
    for (const auto& track : _tracks) {
        // Bindings carry raw track pointers, which do not keep the tracks alive.
        outputs.push_back(PlayableBinding{track->Name(), track.get()});
    }
    return outputs;
}

void TimelineAsset::AddMarker(const std::shared_ptr<Marker>& marker, double time) {
    if (!marker) {
        throw ArgumentNullException("marker");
    }
    marker->SetTime(time);
    // A null parent tells a marker of the timeline itself from one on a track.
    marker->_parent = nullptr;
    _markers.push_back(marker);
}

double TimelineAsset::Duration() const {
    if (_fixedDuration) {
        // A fixed duration wins even when clips or markers lie beyond it.
        return *_fixedDuration;
    }
    double end = 0.0;
    for (const auto& track : _tracks) {
        end = std::max(end, track->ClipsEnd());
        for (const auto& marker : track->Markers()) {
            end = std::max(end, marker->Time());
        }
    }
    for (const auto& marker : _markers) {
        end = std::max(end, marker->Time());
    }
    // With clips ending at 4.0 and a marker at 5.5 the result is 5.5; an empty timeline gives 0.
    return end;
}

Playable TimelineAsset::CreatePlayable(PlayableGraph& graph, GameObject& owner) {
    (void)owner;
    return graph.CreatePlayable(nullptr, 0);
}

}  // namespace engine
