#pragma once

#include <string>

#include "engine/base/Delegate.h"

// One button of a native dialog: its label, what a press runs (on the Java thread that reports it)
// and its slot.
struct ZkAndroidButtonOnPopup {
    enum class ButtonIndex { Positive = 0, Negative = 1, Neutral = 2 };

    std::string label;
    engine::Delegate<void()> clickCallback;
    ButtonIndex index = ButtonIndex::Positive;
};
