#pragma once

#include <array>
#include <functional>
#include <string>

namespace engine {

// One native system dialog: a title, a message and up to three buttons in the order Positive,
// Negative, Neutral. A button whose label is empty is not shown; its action may be empty.
struct SystemPopupRequest {
    static constexpr int Positive = 0;
    static constexpr int Negative = 1;
    static constexpr int Neutral = 2;

    std::string title;
    std::string message;
    bool isCancelable = false;
    std::array<std::string, 3> labels;
    std::array<std::function<void()>, 3> actions;
    bool isBoldAcceptButton = false;

    bool HasButton(int index) const { return index >= 0 && index < 3 && !labels[index].empty(); }
};

}  // namespace engine
