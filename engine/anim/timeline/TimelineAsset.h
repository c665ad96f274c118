#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/timeline/Marker.h"
#include "engine/anim/timeline/PlayableAsset.h"
#include "engine/anim/timeline/TrackAsset.h"

namespace engine {

// One output of a timeline: the track (its source object, the key a director binds by) and the
// stream name under which it is bound (the track's name).
struct PlayableBinding {
    std::string streamName;
    TrackAsset* sourceObject = nullptr;
};

// A timeline: its tracks, timeline-level markers (delivered to the director's own object) and its
// duration (the latest clip end or marker time, unless fixed). Shared by every director playing
// it; built by content code (or tests) and not changed by playback. A director builds the playable
// graph from it itself, so CreatePlayable only makes an empty root.
class TimelineAsset : public PlayableAsset {
public:
    TimelineAsset() = default;
    explicit TimelineAsset(std::string name) { SetName(std::move(name)); }
    TimelineAsset(const TimelineAsset&) = delete;
    TimelineAsset& operator=(const TimelineAsset&) = delete;

    template <class T, class... Args>
    std::shared_ptr<T> CreateTrack(std::string name, Args&&... args) {
        auto track = std::make_shared<T>(std::forward<Args>(args)...);
        AddTrack(track, std::move(name));
        return track;
    }
    void AddTrack(const std::shared_ptr<TrackAsset>& track, std::string name);
    const std::vector<std::shared_ptr<TrackAsset>>& Tracks() const noexcept { return _tracks; }
    // Tracks in order, one binding each.
    std::vector<PlayableBinding> Outputs() const;

    const std::vector<std::shared_ptr<Marker>>& Markers() const noexcept { return _markers; }
    template <class T, class... Args>
    std::shared_ptr<T> CreateMarker(double time, Args&&... args) {
        auto marker = std::make_shared<T>(std::forward<Args>(args)...);
        AddMarker(marker, time);
        return marker;
    }
    void AddMarker(const std::shared_ptr<Marker>& marker, double time);

    double Duration() const override;
    // A duration that no longer follows the contents; nullopt goes back to following them.
    void SetFixedDuration(std::optional<double> duration) { _fixedDuration = duration; }

    Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) override;

private:
    std::vector<std::shared_ptr<TrackAsset>> _tracks;
    std::vector<std::shared_ptr<Marker>> _markers;
    std::optional<double> _fixedDuration;
};

}  // namespace engine
