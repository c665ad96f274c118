#pragma once

namespace engine {
class Transform;
}

namespace Futures {

// Tells the scale futures whether a transform is a UI layout rectangle (whose depth scale stays 1).
// The UI library installs its test once at start-up; until then every transform is a plain one.
class RectTransformCheck {
public:
    using Test = bool (*)(const engine::Transform& transform);

    static void Install(Test test) { _test = test; }
    static bool IsRect(const engine::Transform& transform) { return _test != nullptr && _test(transform); }

private:
    static inline Test _test = nullptr;
};

}  // namespace Futures
