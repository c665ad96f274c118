#pragma once

namespace engine {
class GameObject;
}

namespace Content {

// The window framework's content: the transition templates, the provisional windows' templates, the
// UI service class for the start-up queue and the window classes of the framework.
class UiContent {
public:
    static void Register();
};

}  // namespace Content
