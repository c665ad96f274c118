#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/runtime/Engine.h"

namespace engine::testing {
namespace {

// Hand-built passes on a 128 x 128 screen whose projection maps world units one to one onto
// pixels, so vertices land exactly where a case puts them (pixel centres are at n + 0.5).
class SoftwareRaster : public ::testing::Test {
protected:
    Engine engine;
    static constexpr int Size = 128;
    void SetUp() override { Screen::SetSize(Size, Size); }

    static RenderPass PixelPass() {
        RenderPass pass;
        pass.viewport = Rect(0, 0, Size, Size);
        pass.background = Color::Black();
        pass.viewProjection =
            Matrix4x4::Translate({-1, -1, 0}) * Matrix4x4::Scale({2.0f / Size, 2.0f / Size, 1});
        return pass;
    }
};

// Every case is convex; its outline is its first `corners` points, counter-clockwise.
struct Mesh2D {
    const char* name;
    std::vector<Vector2> points;
    std::vector<std::uint32_t> triangles;
    int area;  // pixels: each shape tiles the plane by whole-pixel shifts, so the count is exact
    std::size_t corners = 4;

    // -1 strictly outside, 1 strictly inside, 0 on the outline.
    int Side(const Vector2& p) const {
        int side = 1;
        for (std::size_t i = 0; i < corners; ++i) {
            const Vector2 a = points[i], b = points[(i + 1) % corners];
            const float cross = Vector2::Cross(b - a, p - a);
            if (cross < 0) {
                return -1;
            }
            if (cross == 0) {
                side = 0;
            }
        }
        return side;
    }
};

// A square of side 40 from (x, y), split along its diagonal.
Mesh2D Quad(const char* name, float x, float y, bool clockwise = false) {
    Mesh2D mesh{name, {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}}, {0, 1, 2, 0, 2, 3}, 1600};
    if (clockwise) {
        mesh.triangles = {0, 2, 1, 0, 3, 2};
    }
    return mesh;
}

TEST_F(SoftwareRaster, HalfTransparentMeshesBlendEveryCoveredPixelExactlyOnce) {
    const std::vector<Mesh2D> cases = {
        Quad("edges between pixels", 10, 10),
        Quad("edges through pixel centres", 10.5f, 10.5f),
        Quad("clockwise", 10.5f, 10.5f, true),
        // A diamond: every edge runs diagonally through a row of pixel centres.
        {"diamond",
         {{30.5f, 10.5f}, {50.5f, 30.5f}, {30.5f, 50.5f}, {10.5f, 30.5f}},
         {0, 1, 2, 0, 2, 3},
         800},
        // Eight triangles meeting at one pixel centre (the last point) in the middle of a square.
        {"fan",
         {{10.5f, 10.5f},
          {30.5f, 10.5f},
          {50.5f, 10.5f},
          {50.5f, 30.5f},
          {50.5f, 50.5f},
          {30.5f, 50.5f},
          {10.5f, 50.5f},
          {10.5f, 30.5f},
          {30.5f, 30.5f}},
         {8, 0, 1, 8, 1, 2, 8, 2, 3, 8, 3, 4, 8, 4, 5, 8, 5, 6, 8, 6, 7, 8, 7, 0},
         1600,
         8},
    };
    const Color32 half(128, 128, 128, 255), black(0, 0, 0, 255);
    for (const Mesh2D& mesh : cases) {
        SCOPED_TRACE(mesh.name);
        RenderPass pass = PixelPass();
        for (const Vector2& p : mesh.points) {
            pass.vertices.push_back({{p.x, p.y, 0}, {0, 0}, Color32(255, 255, 255, 128)});
        }
        pass.indices = mesh.triangles;
        pass.commands.push_back({.indexCount = static_cast<std::uint32_t>(pass.indices.size())});
        SoftwareRenderDevice device;
        device.BeginFrame();
        device.Execute(pass);

        // Centres inside are half white (shared inner edges included), outside black; those on the
        // outline may go either way, but the total must be the area.
        int covered = 0;
        std::string wrong;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const Color32 pixel = device.PixelAt(x, y);
                const int side = mesh.Side({x + 0.5f, y + 0.5f});
                const bool ok = side > 0   ? pixel == half
                                : side < 0 ? pixel == black
                                           : pixel == half || pixel == black;
                covered += pixel == half ? 1 : 0;
                if (!ok && wrong.empty()) {
                    wrong =
                        "(" + std::to_string(x) + ", " + std::to_string(y) + ") = " + std::to_string(pixel.r);
                }
            }
        }
        EXPECT_EQ(wrong, "");
        EXPECT_EQ(covered, mesh.area);
    }
}

}  // namespace
}  // namespace engine::testing
