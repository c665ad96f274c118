#pragma once

namespace Utils {

// Screen facts for layouts that differ between phones and tablets: the summoned vehicles and
// creatures pick their tablet positions and aiming angles with IsTablet. Main thread; no state.
class ScreenUtils {
public:
    static constexpr float TabletMinDiagonalInches = 6.5f;

    // From the engine's pixel size and density; infinite when the density is unknown (0).
    static float DeviceDiagonalSizeInInches();
    // Larger than 6.5 inches and not as elongated as 2:1 (integer ratio of the sides below 2).
    static bool IsTablet();

    // The same tests for given screen facts.
    static float DiagonalInches(int width, int height, float dpi);
    static bool IsTablet(int width, int height, float dpi);
};

}  // namespace Utils
