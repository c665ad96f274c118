/*
 * Lays out the arena as a list of parts in a fixed order: four static walls, twelve ragdoll boxes,
 * then the loose items. Hinges refer to parts by their index in that list, so whoever builds a
 * world from it must keep one body slot per part in the same order. An item's cell follows from
 * its index; the generator varies only its height and size.
 */
#include "bench/physics_vs_box2d/ArenaScene.h"

#include <cstdint>

namespace bench {

namespace {

// A small fixed generator so both worlds get the same items on every run.
class Lcg {
public:
    float Next01() {
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits over 2^24 fit a float exactly, so the result stays in [0, 1) and never
        // rounds up to 1.
        return static_cast<float>((_state >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }

private:
    std::uint64_t _state = 12345;
};

}  // namespace

ArenaScene ArenaScene::Make(int items) {
    ArenaScene scene;
    auto wall = [&](engine::Vector2 position, engine::Vector2 size) {
        scene.parts.push_back({position, size, false, false, false});
    };
    // Positions are centres: the floor spans y -1 to 0, so its top lies at 0.
    wall({0.0f, -0.5f}, {42.0f, 1.0f});    // floor
    wall({-20.5f, 15.0f}, {1.0f, 32.0f});  // walls
    wall({20.5f, 15.0f}, {1.0f, 32.0f});
    wall({0.0f, 30.5f}, {42.0f, 1.0f});  // roof

    // The ragdoll, standing at x = 0: index of each part after the four walls.
    const int first = static_cast<int>(scene.parts.size());
    auto part = [&](engine::Vector2 position, engine::Vector2 size) {
        scene.parts.push_back({position, size, false, true, true});
        // Counts from the pelvis: after its push the list holds 5 parts, and 5 - 1 - 4 gives 0.
        // The hinge helper adds `first` back.
        return static_cast<int>(scene.parts.size()) - 1 - first;
    };
    const int pelvis = part({0.0f, 4.0f}, {0.8f, 0.4f});
    const int belly = part({0.0f, 4.5f}, {0.7f, 0.6f});
    const int chest = part({0.0f, 5.2f}, {0.9f, 0.8f});
    const int head = part({0.0f, 6.0f}, {0.5f, 0.6f});
    const int upperArmL = part({-0.75f, 5.3f}, {0.6f, 0.25f});
    const int lowerArmL = part({-1.35f, 5.3f}, {0.6f, 0.22f});
    const int upperArmR = part({0.75f, 5.3f}, {0.6f, 0.25f});
    const int lowerArmR = part({1.35f, 5.3f}, {0.6f, 0.22f});
    const int thighL = part({-0.2f, 3.45f}, {0.3f, 0.7f});
    const int shinL = part({-0.2f, 2.75f}, {0.26f, 0.7f});
    const int thighR = part({0.2f, 3.45f}, {0.3f, 0.7f});
    const int shinR = part({0.2f, 2.75f}, {0.26f, 0.7f});
    auto hinge = [&](int carrier, int connected, engine::Vector2 anchor, float lower, float upper) {
        scene.hinges.push_back({first + carrier, first + connected, anchor, lower, upper});
    };
    // The belly's centre at 4.5 and the anchor's -0.25 put this pivot at y 4.25. Limits are
    // degrees from the starting pose.
    hinge(belly, pelvis, {0.0f, -0.25f}, -20.0f, 20.0f);
    hinge(chest, belly, {0.0f, -0.35f}, -20.0f, 20.0f);
    hinge(head, chest, {0.0f, -0.3f}, -40.0f, 40.0f);
    hinge(upperArmL, chest, {0.3f, 0.0f}, -90.0f, 90.0f);
    hinge(lowerArmL, upperArmL, {0.3f, 0.0f}, -120.0f, 0.0f);
    hinge(upperArmR, chest, {-0.3f, 0.0f}, -90.0f, 90.0f);
    hinge(lowerArmR, upperArmR, {-0.3f, 0.0f}, 0.0f, 120.0f);
    hinge(thighL, pelvis, {0.0f, 0.35f}, -90.0f, 30.0f);
    hinge(shinL, thighL, {0.0f, 0.35f}, 0.0f, 120.0f);
    hinge(thighR, pelvis, {0.0f, 0.35f}, -30.0f, 90.0f);
    hinge(shinR, thighR, {0.0f, 0.35f}, -120.0f, 0.0f);

    // Items in a grid above the floor, away from the ragdoll.
    Lcg random;
    const int columns = 36;
    for (int i = 0; i < items; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const float x = -19.0f + static_cast<float>(column) * 1.1f;
        // Rows stay at least 1.1 - 0.2 = 0.9 apart, more than the largest item's 0.8, so
        // neighbours start without touching. Height is drawn before size; swapping the draws
        // changes every scene.
        float y = 1.0f + static_cast<float>(row) * 1.1f + random.Next01() * 0.2f;
        // Holds for columns 16 to 19, x -1.4 to 1.9.
        if (x > -2.0f && x < 2.0f) {
            y += 8.0f;  // stacked above the ragdoll's head
        }
        const float size = 0.4f + random.Next01() * 0.4f;
        const bool circle = (i % 2) == 1;
        scene.parts.push_back({{x, y}, {circle ? size * 0.5f : size, size}, circle, true, false});
    }
    return scene;
}

}  // namespace bench
