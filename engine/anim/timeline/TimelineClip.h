#pragma once

#include <memory>
#include <string>

#include "engine/anim/timeline/ClipCaps.h"

namespace engine {

class PlayableAsset;
class TrackAsset;

// One clip on a track: where it sits on the timeline, how its local time runs, how it blends, and
// the asset that makes its playable. Owned by its track.
class TimelineClip {
public:
    // What the clip does outside its own range.
    enum class ClipExtrapolation : std::uint8_t { None, Hold };

    TimelineClip() = default;
    explicit TimelineClip(std::shared_ptr<PlayableAsset> asset) : _asset(std::move(asset)) {}

    const std::shared_ptr<PlayableAsset>& Asset() const noexcept { return _asset; }
    void SetAsset(std::shared_ptr<PlayableAsset> asset) { _asset = std::move(asset); }
    // The asset as T, or nullptr.
    template <class T>
    T* AssetAs() const {
        return dynamic_cast<T*>(_asset.get());
    }
    TrackAsset* ParentTrack() const noexcept { return _track; }

    const std::string& DisplayName() const noexcept { return _displayName; }
    void SetDisplayName(std::string name) { _displayName = std::move(name); }

    double Start() const noexcept { return _start; }
    void SetStart(double start) { _start = start; }
    double Duration() const noexcept { return _duration; }
    void SetDuration(double duration) { _duration = duration; }
    double End() const noexcept { return _start + _duration; }
    // Local time at the clip's start (where in its asset the clip begins).
    double ClipIn() const noexcept { return _clipIn; }
    void SetClipIn(double clipIn) { _clipIn = clipIn; }
    double TimeScale() const noexcept { return _timeScale; }
    void SetTimeScale(double scale) { _timeScale = scale; }
    // Seconds over which the weight rises from 0 at the start and falls to 0 at the end.
    double EaseInDuration() const noexcept { return _easeIn; }
    void SetEaseInDuration(double seconds) { _easeIn = seconds; }
    double EaseOutDuration() const noexcept { return _easeOut; }
    void SetEaseOutDuration(double seconds) { _easeOut = seconds; }
    ClipExtrapolation PostExtrapolationMode() const noexcept { return _post; }
    void SetPostExtrapolationMode(ClipExtrapolation mode) { _post = mode; }

    // The asset's capabilities (None without an asset).
    ClipCaps Caps() const;

    // Whether the clip plays at timeline time t, its input weight there, and its local time.
    bool IsActiveAt(double t) const;
    float WeightAt(double t) const;
    double ToLocalTime(double t) const;

private:
    friend class TrackAsset;

    std::shared_ptr<PlayableAsset> _asset;
    TrackAsset* _track = nullptr;
    std::string _displayName;
    double _start = 0.0;
    double _duration = 0.0;
    double _clipIn = 0.0;
    double _timeScale = 1.0;
    double _easeIn = 0.0;
    double _easeOut = 0.0;
    ClipExtrapolation _post = ClipExtrapolation::None;
};

}  // namespace engine
