/*
 * Checks that an outline is split into convex pieces that a physics shape can take, and that
 * outlines without usable area yield none. The main test runs a table of outlines through
 * Decompose and tests properties of the result, not exact pieces, so the cutting strategy may
 * change freely as long as those properties hold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics2d/PolygonDecomposer.h"

namespace engine::physics2d {
namespace {

// The areas are signed, so a clockwise piece would lower the total instead of adding to it.
float TotalArea(const std::vector<std::vector<Vector2>>& pieces) {
    float area = 0.0f;
    for (const auto& piece : pieces) {
        area += PolygonDecomposer::SignedArea(piece);
    }
    return area;
}

struct DecomposeCase {
    const char* name;
    std::vector<Vector2> outline;
    float area;
    // A lower bound, since a different but valid split may use more pieces.
    std::size_t minPieces;
};

TEST(PolygonDecomposerTests, PiecesAreConvexSmallCounterClockwiseAndCoverTheOutline) {
    std::vector<Vector2> circle16;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 2.0f * Mathf::PI / 16.0f;
        circle16.push_back({std::cos(a), std::sin(a)});
    }
    const float circleArea = PolygonDecomposer::SignedArea(circle16);
    // The L is 2 x 2 less a 1 x 1 notch, so 3, and positive although its outline runs clockwise.
    // The comb is a 5 x 1 bar with three 1 x 1 teeth, so 8. Cutting a 16-gon along diagonals
    // shares out 14 triangles, and a piece of 8 corners holds 6, hence at least 3 pieces.
    const std::vector<DecomposeCase> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1},
        {"clockwise L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 3.0f, 2},
        {"16-gon", circle16, circleArea, 3},
        {"comb",
         {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         8.0f,
         4},
        {"duplicate and collinear points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1},
    };
    for (const DecomposeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = PolygonDecomposer::Decompose(c.outline, 8, 0.005f);
        EXPECT_GE(pieces.size(), c.minPieces);
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-4f);
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(PolygonDecomposer::IsConvex(piece));
            EXPECT_GT(PolygonDecomposer::SignedArea(piece), 0.0f);
        }
    }
}

TEST(PolygonDecomposerTests, DegenerateOutlinesGiveNoPieces) {
    // Too few points, then three points on one line, then a triangle whose legs of 0.001 are
    // shorter than the 0.005 passed as last argument.
    EXPECT_TRUE(PolygonDecomposer::Decompose(std::vector<Vector2>{{0, 0}, {1, 0}}, 8, 0.005f).empty());
    EXPECT_TRUE(
        PolygonDecomposer::Decompose(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}}, 8, 0.005f).empty());
    EXPECT_TRUE(
        PolygonDecomposer::Decompose(std::vector<Vector2>{{0, 0}, {0.001f, 0}, {0, 0.001f}}, 8, 0.005f)
            .empty());
}

}  // namespace
}  // namespace engine::physics2d
