#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// The properties animation clips can key, by name. Built in: "localPosition.x|y|z",
// "localScale.x|y|z", "localEulerAngles.x|y|z" and "isActive" (on above 0.5). Other libraries (or
// the game) add theirs, e.g. a sprite renderer's colour, with Register.
class AnimatedProperties {
public:
    using Setter = std::function<void(GameObject& target, float value)>;

    static void Register(std::string name, Setter setter);
    static bool IsKnown(std::string_view name);
    // False for an unknown property (nothing is written).
    static bool Set(GameObject& target, std::string_view name, float value);
};

}  // namespace engine
