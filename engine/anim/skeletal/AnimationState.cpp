/*
 * Each track holds one current entry, the queue linked behind it and at most one outgoing entry
 * still being mixed from. Update moves track times, raises events and hands a track over to its
 * queued entry; Apply only reads that state and writes the skeleton. The state owns the entries
 * and frees disposed ones at the start of the next Update, because callers and handlers may still
 * hold their pointers. Handlers may change tracks, so Update reads a slot again after raising
 * events.
 */
#include "engine/anim/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"

namespace engine::skeletal {

namespace {
// Bounds the loop passes handled in one update (a huge step on a tiny looping animation).
constexpr int MaxPassesPerUpdate = 16;
}  // namespace

// Maps the unbounded track time into the animation. With a duration of 2, track time 5 gives 1 in
// a loop and holds at 2 otherwise. The early return keeps a zero duration out of fmod, which would
// give NaN.
float TrackEntry::AnimationTime() const {
    const float duration = AnimationEnd();
    if (duration <= 0.0f) {
        return 0.0f;
    }
    if (_loop) {
        return std::fmod(std::max(_trackTime, 0.0f), duration);
    }
    return std::clamp(_trackTime, 0.0f, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    if (!_data) {
        throw ArgumentNullException("data");
    }
}

AnimationState::~AnimationState() = default;

// Update and Apply recognise the empty animation by this object's address; another animation
// without keys is not treated as one.
const Animation& AnimationState::EmptyAnimation() {
    static const Animation empty("<empty>", 0.0f);
    return empty;
}

const Animation& AnimationState::Find(std::string_view name) const {
    const Animation* animation = _data->FindAnimation(name);
    if (animation == nullptr) {
        throw ArgumentException("Animation not found: " + std::string(name));
    }
    return *animation;
}

TrackEntry*& AnimationState::Slot(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= MaxTracks) {
        throw ArgumentOutOfRangeException("trackIndex");
    }
    if (static_cast<std::size_t>(trackIndex) >= _tracks.size()) {
        _tracks.resize(static_cast<std::size_t>(trackIndex) + 1, nullptr);
    }
    return _tracks[static_cast<std::size_t>(trackIndex)];
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) {
        return nullptr;
    }
    return _tracks[static_cast<std::size_t>(trackIndex)];
}

// The list holds pointers, so an entry keeps its address when the list grows. The default mix is
// copied, so SetDefaultMix affects only later entries.
TrackEntry* AnimationState::NewEntry(int trackIndex, const Animation* animation, bool loop) {
    auto entry = std::make_unique<TrackEntry>();
    entry->_animation = animation;
    entry->_trackIndex = trackIndex;
    entry->_loop = loop;
    entry->_mixDuration = _defaultMix;
    _entries.push_back(std::move(entry));
    return _entries.back().get();
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    return SetAnimation(trackIndex, &Find(animationName), loop);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const Animation* animation, bool loop) {
    if (animation == nullptr) {
        throw ArgumentNullException("animation");
    }
    TrackEntry* current = Slot(trackIndex);
    if (current != nullptr) {
        DisposeChain(current->_next);
        current->_next = nullptr;
    }
    TrackEntry* entry = NewEntry(trackIndex, animation, loop);
    SetCurrent(trackIndex, entry, true);
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                         float delay) {
    return AddAnimation(trackIndex, &Find(animationName), loop, delay);
}

// A queued entry's delay is a point on its predecessor's track time, counted from that entry's
// start and not from this call. On an empty track it is a wait that Update counts down, though
// Start is raised at once.
TrackEntry* AnimationState::AddAnimation(int trackIndex, const Animation* animation, bool loop, float delay) {
    if (animation == nullptr) {
        throw ArgumentNullException("animation");
    }
    TrackEntry* last = Slot(trackIndex);
    TrackEntry* entry = NewEntry(trackIndex, animation, loop);
    if (last == nullptr) {
        entry->_delay = std::max(delay, 0.0f);
        SetCurrent(trackIndex, entry, true);
        return entry;
    }
    while (last->_next != nullptr) {
        last = last->_next;
    }
    last->_next = entry;
    if (delay <= 0.0f) {
        // Start when the last entry's animation ends (for a loop: at the end of its current pass).
        const float duration = last->AnimationEnd();
        float end = last->_trackTime;
        if (duration > 0.0f) {
            // A loop of duration 2 at track time 5 ends its pass at 2 * (1 + floor(2.5)) = 6, so a
            // delay of -0.5 queues the start at 5.5.
            end = last->_loop ? duration * (1.0f + std::floor(std::max(last->_trackTime, 0.0f) / duration))
                              : std::max(duration, last->_trackTime);
        }
        delay = std::max(end + delay, 0.0f);
    }
    entry->_delay = delay;
    return entry;
}

TrackEntry* AnimationState::SetEmptyAnimation(int trackIndex, float mixDuration) {
    TrackEntry* entry = SetAnimation(trackIndex, &EmptyAnimation(), false);
    entry->_mixDuration = mixDuration;
    // Update clears the track once its time reaches this end and nothing is left to mix from, so
    // the end is set to the mix length.
    entry->_trackEnd = mixDuration;
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int trackIndex, float mixDuration, float delay) {
    TrackEntry* entry = AddAnimation(trackIndex, &EmptyAnimation(), false, delay);
    entry->_mixDuration = mixDuration;
    entry->_trackEnd = mixDuration;
    return entry;
}

void AnimationState::ClearTrack(int trackIndex) {
    TrackEntry* current = GetCurrent(trackIndex);
    if (current == nullptr) {
        return;
    }
    // The slot is emptied before any event, so handlers see a cleared track and an entry they set
    // in it is not overwritten here.
    _tracks[static_cast<std::size_t>(trackIndex)] = nullptr;
    DisposeChain(current->_next);
    current->_next = nullptr;
    if (current->_mixingFrom != nullptr) {
        TrackEntry* from = current->_mixingFrom;
        current->_mixingFrom = nullptr;
        EndEntry(from);
    }
    EndEntry(current);
}

void AnimationState::ClearTracks() {
    // Slots stay (emptied): an update walking the tracks may be what called this.
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) {
        ClearTrack(i);
    }
}

// The slot is written before the events, so a handler asking for the current entry gets the new
// one. The outgoing entry gets End later: when the mix is over, the track is cleared or another
// entry takes over.
void AnimationState::SetCurrent(int trackIndex, TrackEntry* entry, bool interrupt) {
    TrackEntry*& slot = Slot(trackIndex);
    TrackEntry* from = slot;
    slot = entry;
    if (from != nullptr) {
        if (interrupt) {
            from->Interrupt.Invoke(from);
            Interrupt.Invoke(from);
        }
        // One level of mixing: whatever the outgoing entry was still mixing from ends now.
        if (from->_mixingFrom != nullptr) {
            TrackEntry* older = from->_mixingFrom;
            from->_mixingFrom = nullptr;
            EndEntry(older);
        }
        entry->_mixingFrom = from;
        entry->_mixTime = 0.0f;
    }
    Started(entry);
}

void AnimationState::Started(TrackEntry* entry) {
    if (entry->_started) {
        return;
    }
    entry->_started = true;
    entry->Start.Invoke(entry);
    Start.Invoke(entry);
}

// The flag is set before the events, so a handler that clears the track cannot raise End twice for
// one entry.
void AnimationState::EndEntry(TrackEntry* entry) {
    if (entry == nullptr || entry->_disposed) {
        return;
    }
    entry->_disposed = true;
    entry->End.Invoke(entry);
    End.Invoke(entry);
    entry->Disposed.Invoke(entry);
    Disposed.Invoke(entry);
}

// Takes queued entries, which have not become current, so they get Disposed without End.
void AnimationState::DisposeChain(TrackEntry* entry) {
    while (entry != nullptr) {
        TrackEntry* next = entry->_next;
        entry->_next = nullptr;
        if (!entry->_disposed) {
            entry->_disposed = true;
            entry->Disposed.Invoke(entry);
            Disposed.Invoke(entry);
        }
        entry = next;
    }
}

void AnimationState::Advance(TrackEntry* entry, float delta) {
    const float before = entry->_trackTime;
    const bool fresh = entry->_trackLast < 0.0f;
    // The first advance from time 0 includes its start, so a key at 0 fires. Steps of 0.1 give the
    // windows [0, 0.1] and then (0.1, 0.2], and a key at 0.1 fires once.
    const bool inclusive = fresh && before <= 0.0f;
    entry->_trackLast = before;
    entry->_trackTime = before + delta;
    const float after = entry->_trackTime;
    if (delta <= 0.0f && !inclusive) {
        return;
    }
    const auto inWindow = [&](float t) { return (inclusive ? t >= before : t > before) && t <= after; };
    const auto fire = [&](const EventKey& key) {
        entry->EventRaised.Invoke(entry, *key.event);
        EventRaised.Invoke(entry, *key.event);
    };
    const auto complete = [&] {
        entry->Complete.Invoke(entry);
        Complete.Invoke(entry);
    };
    const Animation& animation = *entry->_animation;
    const float duration = animation.Duration();
    if (!entry->_loop || duration <= 0.0f) {
        for (const EventKey& key : animation.Events()) {
            // A handler may clear the track midway, and the disposed check then stops the
            // remaining events. An entry that was only replaced still fires them.
            if (inWindow(key.time) && !entry->_disposed) {
                fire(key);
            }
        }
        if (duration > 0.0f && inWindow(duration) && !entry->_disposed) {
            complete();
        }
        return;
    }
    const int firstPass = std::max(0, static_cast<int>(std::floor(before / duration)));
    const int lastPass =
        std::min(static_cast<int>(std::floor(after / duration)), firstPass + MaxPassesPerUpdate);
    // With a duration of 1 and a step from 0.9 to 1.1, pass 0 fires the keys after 0.9, then pass
    // 1 raises Complete at 1 and fires the keys up to 0.1.
    for (int pass = firstPass; pass <= lastPass && !entry->_disposed; ++pass) {
        const float offset = static_cast<float>(pass) * duration;
        if (pass > 0 && inWindow(offset)) {
            complete();
        }
        for (const EventKey& key : animation.Events()) {
            if (inWindow(offset + key.time) && !entry->_disposed && key.time < duration) {
                fire(key);
            }
        }
    }
}

void AnimationState::Update(float deltaTime) {
    std::erase_if(_entries, [](const std::unique_ptr<TrackEntry>& entry) { return entry->_disposed; });
    const float delta = deltaTime * _timeScale;
    for (std::size_t i = 0; i < _tracks.size(); ++i) {
        TrackEntry* entry = _tracks[i];
        if (entry == nullptr) {
            continue;
        }
        float step = delta * entry->_timeScale;
        if (entry->_mixingFrom != nullptr) {
            // Mix time follows the state's time scale, not the entry's own. The outgoing entry is
            // not advanced, so it holds the time at which it was replaced.
            entry->_mixTime += delta;
            if (entry->_mixTime >= entry->_mixDuration) {
                TrackEntry* from = entry->_mixingFrom;
                entry->_mixingFrom = nullptr;
                EndEntry(from);
            }
        }
        if (_tracks[i] != entry) {
            continue;
        }
        // Only the part of the step beyond the delay is played: 0.05 left with a step of 0.1
        // advances the entry by 0.05.
        if (entry->_delay > 0.0f) {
            entry->_delay -= step;
            if (entry->_delay > 0.0f) {
                continue;
            }
            step = -entry->_delay;
            entry->_delay = 0.0f;
        }
        Advance(entry, step);
        if (_tracks[i] != entry) {
            continue;  // an event handler replaced or cleared the track
        }
        TrackEntry* next = entry->_next;
        if (next != nullptr && entry->_trackTime >= next->_delay) {
            // Divides out the old entry's time scale so the overshoot can be played at the next
            // entry's. At scale 2, passing the delay by 0.1 leaves 0.05.
            const float leftover =
                entry->_timeScale != 0.0f ? (entry->_trackTime - next->_delay) / entry->_timeScale : 0.0f;
            entry->_next = nullptr;
            // The delay has served as the start point; left in place, it would be counted down
            // again as a wait.
            next->_delay = 0.0f;
            SetCurrent(static_cast<int>(i), next, true);
            if (_tracks[i] == next) {
                Advance(next, leftover * next->_timeScale);
            }
        } else if (entry->_trackTime >= entry->_trackEnd && entry->_mixingFrom == nullptr &&
                   entry->_animation == &EmptyAnimation()) {
            ClearTrack(static_cast<int>(i));  // an empty animation that has finished mixing out
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (TrackEntry* entry : _tracks) {
        if (entry == nullptr) {
            continue;
        }
        TrackEntry* from = entry->_mixingFrom;
        const bool mixing = from != nullptr && entry->_mixDuration > 0.0f;
        if (mixing) {
            const float mix = std::min(1.0f, entry->_mixTime / entry->_mixDuration);
            // The outgoing pose goes on first, then the new one is blended over it. At mix time
            // 0.1 of 0.4 the new entry gets a quarter of its alpha, while the empty animation
            // takes the bones a quarter of the way back to the setup pose.
            from->_animation->Apply(skeleton, from->AnimationTime(), from->_alpha);
            if (entry->_delay > 0.0f) {
                continue;
            }
            if (entry->_animation == &EmptyAnimation()) {
                from->_animation->ApplySetupMix(skeleton, mix);
            } else {
                entry->_animation->Apply(skeleton, entry->AnimationTime(), entry->_alpha * mix);
            }
        } else if (entry->_delay <= 0.0f) {
            entry->_animation->Apply(skeleton, entry->AnimationTime(), entry->_alpha);
        }
    }
}

}  // namespace engine::skeletal
