/*
 * Lays tweens and callbacks on a timeline in seconds and plays them from a single playhead. The
 * building calls place items and stretch `_duration`; Render turns eased progress into a time on
 * that line, and MoveTo carries the playhead there, seeking the tweens it touches and firing the
 * callbacks it passes. `_at` and `_renderedLoop` carry over between renders, so each move covers
 * the whole stretch since the last.
 */
#include "engine/async/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0.0f) {
    SetDefaultEase(Ease::Linear);
}

void Sequence::Place(const TweenPtr& tween, double start) {
    if (!tween || tween.get() == this) {
        return;
    }
    if (!tween->IsActive() || tween->IsInSequence()) {
        Log::Warning("A tween that was killed or is already in a sequence cannot be added to another.",
                     "Sequence");
        return;
    }
    tween->_sequence = this;
    _items.push_back(Item{tween, nullptr, start});
    // A tween inserted inside the existing span leaves the duration alone; one that reaches past
    // it extends it.
    _duration = std::max(_duration, start + tween->SpanInSequence());
}

std::shared_ptr<Sequence> Sequence::Append(const TweenPtr& tween) {
    // Appending A (1 s) and B (2 s), then joining C (3 s), starts both B and C at 1 and makes the
    // duration 4.
    _lastAppendStart = _duration;
    Place(tween, _duration);
    return Self();
}

std::shared_ptr<Sequence> Sequence::Join(const TweenPtr& tween) {
    Place(tween, _lastAppendStart);
    return Self();
}

std::shared_ptr<Sequence> Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    Place(tween, std::max(0.0, static_cast<double>(atSeconds)));
    return Self();
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    _duration += std::max(0.0, static_cast<double>(seconds));
    return Self();
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
    const double shift = std::max(0.0, static_cast<double>(seconds));
    for (Item& item : _items) {
        item.start += shift;
    }
    // Moves with the items, so a later Join still lines up with the tween appended last.
    _lastAppendStart += shift;
    _duration += shift;
    return Self();
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Callback callback) {
    _items.push_back(Item{nullptr, std::move(callback), _duration});
    return Self();
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float atSeconds, Callback callback) {
    const double at = std::max(0.0, static_cast<double>(atSeconds));
    _items.push_back(Item{nullptr, std::move(callback), at});
    _duration = std::max(_duration, at);
    return Self();
}

void Sequence::Render(float eased, int loop) {
    const double time = static_cast<double>(eased) * _duration;
    if (loop != _renderedLoop && _renderedLoop >= 0) {
        // Close the loop that ended in its own direction, then start the new one from its beginning.
        const bool wasBackward = _loopType == LoopType::Yoyo && _renderedLoop % 2 == 1;
        MoveTo(wasBackward ? 0.0 : _duration);
        const bool backward = _loopType == LoopType::Yoyo && loop % 2 == 1;
        // Starting below 0 lets a callback at time 0 fire again in each new forward loop, as
        // MoveTo leaves out the point it starts from.
        _at = backward ? _duration : -1.0;
    }
    _renderedLoop = loop;
    MoveTo(time);
}

void Sequence::MoveTo(double time) {
    const double from = _at;
    const bool forward = time >= from;
    const double low = std::min(from, time);
    const double high = std::max(from, time);
    // Items are visited in the order they were added, so later items win where they overlap.
    for (std::size_t i = 0; i < _items.size() && IsActive(); ++i) {
        Item& item = _items[i];
        if (!item.tween) {
            // The start is excluded and the end included, so two moves meeting at 2.0 fire a
            // callback there once.
            if (forward && item.start > from && item.start <= time) {
                RunCallback(item.callback);
            }
            continue;
        }
        const double end = item.start + item.tween->SpanInSequence();
        // Tests the stretch travelled, not just its end: moving from 1.9 to 2.5 still seeks a
        // tween spanning 1 to 2, with 1.5, so a long frame cannot leave it short of its end.
        if (high >= item.start && low <= end) {
            item.tween->Seek(time - item.start);
        }
    }
    _at = time;
}

}  // namespace engine
