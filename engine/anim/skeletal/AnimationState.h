#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/skeletal/Skeleton.h"
#include "engine/anim/skeletal/TrackEntry.h"
#include "engine/base/Event.h"

namespace engine::skeletal {

// Plays animations of one rig on numbered tracks (0 is the base layer; higher tracks are applied
// over lower ones). Each track has a current entry and a queue: SetAnimation replaces, AddAnimation
// queues after a delay, the empty animation lets a track mix back to the setup pose. Update
// advances time and raises the entries' events (start, interrupt, end, complete, dispose and the
// animations' named events) both on the entry and on the state; Apply poses a skeleton.
class AnimationState {
public:
    static constexpr int MaxTracks = 64;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const noexcept { return *_data; }

    // Replaces the track's current entry (and drops its queue). An unknown name raises
    // ArgumentException "Animation not found: <name>".
    TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    TrackEntry* SetAnimation(int trackIndex, const Animation* animation, bool loop);
    // Queues after the track's last entry; delay <= 0 starts it when the last entry ends (plus the
    // delay); an empty track starts it at once, after the delay.
    TrackEntry* AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    TrackEntry* AddAnimation(int trackIndex, const Animation* animation, bool loop, float delay);
    TrackEntry* SetEmptyAnimation(int trackIndex, float mixDuration);
    TrackEntry* AddEmptyAnimation(int trackIndex, float mixDuration, float delay);
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // The track's current entry, or nullptr.
    TrackEntry* GetCurrent(int trackIndex) const;
    int TrackCount() const noexcept { return static_cast<int>(_tracks.size()); }

    float TimeScale() const noexcept { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    // Mix duration used when nothing else is set (default 0: switch at once).
    float DefaultMix() const noexcept { return _defaultMix; }
    void SetDefaultMix(float seconds) { _defaultMix = seconds; }

    void Update(float deltaTime);
    // Poses the skeleton's bones (local pose); call UpdateWorldTransform after.
    void Apply(Skeleton& skeleton) const;

    static const Animation& EmptyAnimation();

    Event<TrackEntry*> Start;
    Event<TrackEntry*> Interrupt;
    Event<TrackEntry*> End;
    Event<TrackEntry*> Disposed;
    Event<TrackEntry*> Complete;
    Event<TrackEntry*, const EventData&> EventRaised;

private:
    const Animation& Find(std::string_view name) const;
    TrackEntry* NewEntry(int trackIndex, const Animation* animation, bool loop);
    TrackEntry*& Slot(int trackIndex);
    void SetCurrent(int trackIndex, TrackEntry* entry, bool interrupt);
    void DisposeChain(TrackEntry* entry);
    void EndEntry(TrackEntry* entry);
    void Started(TrackEntry* entry);
    void Advance(TrackEntry* entry, float delta);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<TrackEntry*> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _entries;
    float _timeScale = 1.0f;
    float _defaultMix = 0.0f;
};

}  // namespace engine::skeletal
