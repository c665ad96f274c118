#pragma once

#include <memory>
#include <vector>

#include "engine/async/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline and played as a single tween: appended one after
// another, joined to the last appended, or inserted at a time, with intervals. The sequence owns the
// tweens it holds (they no longer play on their own, and filtered kills skip them); a nested tween's
// delay counts in its span, endless nested loops play once. Callbacks fire when playback passes
// their time going forwards. Sequences ease linearly unless told, and loop like any tween.
// Made by Tweens::Sequence().
class Sequence final : public Tween {
public:
    std::shared_ptr<Sequence> Append(const TweenPtr& tween);
    // Starts together with the tween appended last.
    std::shared_ptr<Sequence> Join(const TweenPtr& tween);
    std::shared_ptr<Sequence> Insert(float atSeconds, const TweenPtr& tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> PrependInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(Callback callback);
    std::shared_ptr<Sequence> InsertCallback(float atSeconds, Callback callback);

    std::size_t ItemCount() const noexcept { return _items.size(); }

    // Made by Tweens::Sequence.
    Sequence();

protected:
    void Render(float eased, int loop) override;

private:
    struct Item {
        TweenPtr tween;  // empty for a callback
        Callback callback;
        double start = 0.0;
    };

    std::shared_ptr<Sequence> Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    void Place(const TweenPtr& tween, double start);
    void MoveTo(double time);

    std::vector<Item> _items;
    double _lastAppendStart = 0.0;
    double _at = -1.0;  // playhead within the current loop; below 0 before the first render
    int _renderedLoop = -1;
};

}  // namespace engine
