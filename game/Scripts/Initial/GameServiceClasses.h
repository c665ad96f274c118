#pragma once

namespace Initial {

// Makes the game's start-up services known to the initialization queue configuration, each under
// "<Namespace>.<Class>, Game". The application calls it once, after the SDK's own registration and
// before the start-up applies the configuration.
class GameServiceClasses {
public:
    static constexpr const char* ModuleName = "Game";

    static void Register();
};

}  // namespace Initial
