/*
 * Maps property names to functions that write one float onto a game object. A single table, built
 * on first use with the transform and activity entries, serves Register, IsKnown and Set. Clips
 * reach it through Set, once per curve and sample.
 */
#include "engine/anim/animator/AnimatedProperties.h"

#include <map>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

using Setters = std::map<std::string, AnimatedProperties::Setter, std::less<>>;

// Builds a setter that reads the whole vector, replaces one component and writes it back, so the
// other two keep their current values. With axis 1 and value 5, (1, 2, 3) becomes (1, 5, 3).
template <class Get, class SetValue>
AnimatedProperties::Setter Axis(Get get, SetValue set, int axis) {
    return [get, set, axis](GameObject& target, float value) {
        Transform& transform = target.GetTransform();
        Vector3 v = get(transform);
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        set(transform, v);
    };
}

// Being a function-local static, the table exists before its first use, even when Register runs
// during static initialisation.
Setters& Table() {
    static Setters table = [] {
        Setters built;
        const auto position = [](Transform& t) { return t.LocalPosition(); };
        const auto setPosition = [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); };
        const auto scale = [](Transform& t) { return t.LocalScale(); };
        const auto setScale = [](Transform& t, const Vector3& v) { t.SetLocalScale(v); };
        const auto euler = [](Transform& t) { return t.LocalEulerAngles(); };
        const auto setEuler = [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); };
        const char* axes[] = {"x", "y", "z"};
        for (int axis = 0; axis < 3; ++axis) {
            built[std::string("localPosition.") + axes[axis]] = Axis(position, setPosition, axis);
            built[std::string("localScale.") + axes[axis]] = Axis(scale, setScale, axis);
            built[std::string("localEulerAngles.") + axes[axis]] = Axis(euler, setEuler, axis);
        }
        built["isActive"] = [](GameObject& target, float value) {
            // Keyed values are floats, so 0.5 itself counts as off. SetActive is called only on a
            // change, not on every sample.
            const bool active = value > 0.5f;
            if (target.ActiveSelf() != active) {
                target.SetActive(active);
            }
        };
        return built;
    }();
    return table;
}

}  // namespace

// Registering a name again replaces its setter, built-in ones included.
void AnimatedProperties::Register(std::string name, Setter setter) {
    Table()[std::move(name)] = std::move(setter);
}

bool AnimatedProperties::IsKnown(std::string_view name) {
    return Table().find(name) != Table().end();
}

bool AnimatedProperties::Set(GameObject& target, std::string_view name, float value) {
    const auto it = Table().find(name);
    if (it == Table().end()) {
        return false;
    }
    it->second(target, value);
    return true;
}

}  // namespace engine
