/*
 * Simulates playback with a clock and a table of declared clips. Prepare looks up the current URL
 * and copies its clip, Play prepares first if needed, and Advance moves the clock and raises the
 * end event.
 */
#include "engine/platform/system/RecordingVideoPlayer.h"

#include <cmath>

namespace engine {

void RecordingVideoPlayer::SetUrl(const std::string& url) {
    // A different URL invalidates the prepared clip; setting the same one again leaves playback
    // untouched.
    if (url != _url) {
        Stop();
        _prepared = false;
    }
    _url = url;
}

void RecordingVideoPlayer::Prepare() {
    if (_prepared) {
        PrepareCompleted.Invoke(*this);
        return;
    }
    auto found = _clips.find(_url);
    if (found == _clips.end()) {
        ErrorReceived.Invoke(*this, "Cannot read file " + _url);
        return;
    }
    _clip = found->second;
    _prepared = true;
    PrepareCompleted.Invoke(*this);
}

void RecordingVideoPlayer::Play() {
    if (!_prepared) {
        Prepare();  // playing an unprepared clip prepares it first, as the platform's player does
        if (!_prepared) {
            return;
        }
    }
    _playing = true;
}

void RecordingVideoPlayer::Stop() {
    _playing = false;
    _time = 0;
}

std::int64_t RecordingVideoPlayer::Frame() const {
    if (!_prepared) {
        return -1;
    }
    // Rounds down: 0.05 s at 30 frames per second is 1.5, so frame 1.
    return static_cast<std::int64_t>(std::floor(_time * _clip.frameRate));
}

void RecordingVideoPlayer::Advance(double seconds) {
    if (!_playing) {
        return;
    }
    _time += seconds;
    // 90 frames at 30 per second last 3 s. Stepping from 2.9 by 0.25 gives 3.15, which wraps to
    // 0.15 when looping and otherwise stops at 3. A rate of zero gives length 0, which ends
    // playback even when looping and keeps fmod from dividing by zero.
    const double length = _clip.frameRate > 0 ? static_cast<double>(_clip.frameCount) / _clip.frameRate : 0;
    if (_time >= length) {
        if (_looping && length > 0) {
            _time = std::fmod(_time, length);
        } else {
            _time = length;
            _playing = false;
        }
        LoopPointReached.Invoke(*this);
    }
}

}  // namespace engine
