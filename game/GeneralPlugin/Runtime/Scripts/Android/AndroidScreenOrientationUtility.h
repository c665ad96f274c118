#pragma once

namespace Modules::General {

class AndroidScreenOrientationUtility {
public:
    // Whether the system switch for automatic rotation ("accelerometer_rotation") is on. Java
    // failures (a missing setting) reach the caller as engine::JavaException.
    static bool AllowAutoRotation();
};

}  // namespace Modules::General
