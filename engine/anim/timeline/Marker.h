#pragma once

namespace engine {

class TrackAsset;

// A point on a track (or on the timeline itself). A marker that is also an INotification is
// delivered to receivers when the playhead passes its time.
class Marker {
public:
    virtual ~Marker() = default;

    double Time() const noexcept { return _time; }
    void SetTime(double time) { _time = time; }
    // The track holding the marker, or nullptr for a timeline-level marker.
    TrackAsset* Parent() const noexcept { return _parent; }

protected:
    Marker() = default;
    Marker(const Marker&) = default;
    Marker& operator=(const Marker&) = default;

private:
    friend class TrackAsset;
    friend class TimelineAsset;
    double _time = 0.0;
    TrackAsset* _parent = nullptr;
};

}  // namespace engine
