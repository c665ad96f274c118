// Frame cost of the renderer on a fixed scene: 2,000 sprites (four textures, mixed sorting orders,
// a few hundred turning each frame) and a particle system holding about 5,000 particles, through
// the whole frame (simulation, culling, sorting, geometry, back-end). Prints the median and the
// 90th percentile in milliseconds per frame for the headless back-end and, when a display is
// available, for the OpenGL one (each frame finished with glFinish so GPU time counts). `--smoke`
// runs a few headless frames only (nothing is judged).
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/Smoke.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/render_sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

constexpr int SpriteCount = 2000;
constexpr int ParticleTarget = 5000;
// Not constants, because a smoke run shrinks both in main before the first Measure. At the fixed
// 1/60 s step, 60 warm-up frames simulate one second, one full particle lifetime.
int WarmUpFrames = 60;
int MeasuredFrames = 300;

// At the 1/60 s step this turns its object 1.5 degrees a frame, so part of the scene has a changed
// transform each time.
class Spin final : public ComponentT<Spin> {
public:
    void Update() override { GetTransform().Rotate(Vector3(0, 0, 90.0f * Time::DeltaTime())); }
};

// Each measurement builds the scene afresh; the previous one goes with its objects.
void BuildScene() {
    // The handle outlives the call, so a second measurement can unload the first one's scene.
    // Otherwise both sets of sprites would be drawn, and the lookup by name in Measure could find
    // the old particle system.
    static Scene previous;
    if (previous.IsLoaded()) {
        SceneManager::UnloadScene(previous);
    }
    previous = SceneManager::CreateScene("Bench");
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->SetOrthographicSize(5.0f);

    std::vector<std::shared_ptr<Sprite>> sprites;
    const SpriteShapeKind kinds[] = {SpriteShapeKind::Rectangle, SpriteShapeKind::Circle,
                                     SpriteShapeKind::Capsule, SpriteShapeKind::Rectangle};
    for (int i = 0; i < 4; ++i) {
        SpriteShape shape;
        shape.kind = kinds[i];
        shape.width = 32;
        shape.height = 48;
        // Hues 0, 0.25, 0.5 and 0.75 keep the two rectangles distinct.
        shape.color = Color::HSVToRGB(static_cast<float>(i) / 4.0f, 0.7f, 1.0f);
        shape.pixelsPerUnit = 100.0f;
        sprites.push_back(shape.Rasterise());
    }
    // The fixed seed gives both back-ends the same layout, so their times can be compared.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned overflow wraps modulo 2^32, which the generator relies on. The top 24 bits fit
        // a float exactly, so the result stays below 1: the first draw is 342300 / 16777216, about
        // 0.0204.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < SpriteCount; ++i) {
        GameObject* object = GameObject::Create("Sprite");
        // A braced list is evaluated left to right, so x takes its draw before y. The first x is
        // 0.0204 * 5.6 - 2.8, about -2.69.
        object->GetTransform().SetPosition({next() * 5.6f - 2.8f, next() * 10.0f - 5.0f, 0.0f});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprites[static_cast<std::size_t>(i % 4)]);
        // Truncation gives orders 0 to 7, since next() stays below 1.
        renderer->SetSortingOrder(static_cast<int>(next() * 8.0f));
        // Picks 250 of the 2,000 sprites, all using the first rectangle, because a multiple of 8
        // is also a multiple of 4.
        if (i % 8 == 0) {
            object->AddComponent<Spin>();
        }
    }

    GameObject* fountain = GameObject::Create("Particles");
    // Kept inactive until configured, so the system first becomes active with these settings in
    // place.
    fountain->SetActive(false);
    auto* particles = fountain->AddComponent<ParticleSystem>();
    particles->Main().maxParticles = ParticleTarget;
    particles->Main().startLifetime = 1.0f;
    particles->Main().startSize = 0.05f;
    particles->Main().startSpeed = MinMaxCurve(0.5f, 2.0f);
    particles->Main().gravityModifier = 0.1f;
    particles->Shape().shapeType = ParticleSystemShapeType::Circle;
    // 6,000 particles a second living one second would exceed the cap of 5,000, which keeps the
    // system full. At 100 a frame it fills in about 50 frames, within the full run's warm-up.
    particles->Emission().rateOverTime = static_cast<float>(ParticleTarget) * 1.2f;
    fountain->SetActive(true);
}

struct Result {
    double median = 0;
    double p90 = 0;
    int particles = 0;
};

Result Measure(const std::function<void()>& afterFrame) {
    BuildScene();
    for (int i = 0; i < WarmUpFrames; ++i) {
        FrameDriver::RunFrame(1.0 / 60.0);
        afterFrame();
    }
    std::vector<double> times;
    times.reserve(MeasuredFrames);
    for (int i = 0; i < MeasuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        FrameDriver::RunFrame(1.0 / 60.0);
        // Inside the timed span on purpose: glFinish blocks until the GPU is done, so its work
        // counts.
        afterFrame();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    Result result;
    // Picks a sorted sample without interpolating: indices 150 and 270 of 300, or 5 and 9 of 10 in
    // a smoke run. At least one measured frame is required.
    result.median = times[times.size() / 2];
    result.p90 = times[times.size() * 9 / 10];
    if (GameObject* fountain = GameObject::Find("Particles")) {
        if (auto* system = fountain->GetComponent<ParticleSystem>()) {
            result.particles = system->ParticleCount();
        }
    }
    return result;
}

void Print(const char* backEnd, const Result& r) {
    std::printf("%-10s %d sprites, %d particles: median %.3f ms/frame, p90 %.3f ms/frame\n", backEnd,
                SpriteCount, r.particles, r.median, r.p90);
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = bench::SmokeRun(argc, argv, "render_bench");
    if (smoke) {
        WarmUpFrames = 5;
        MeasuredFrames = 10;
    }
    Engine engine;
    Time::UseManualRealtime(true);
    Screen::SetSize(540, 960);
    const Result headless = Measure([] {});
    Print("headless", headless);
    if (smoke) {
        return 0;
    }

    engine::SdlWindow::Options options;
    options.title = "Tobble render benchmark";
    // Waiting for the display's refresh would otherwise hide the frame's real cost.
    options.vsync = false;
    auto window = engine::SdlWindow::Open(options);
    if (!window) {
        std::printf("%-10s unavailable (no display; run under Xvfb for software GL numbers)\n", "opengl");
        return 0;
    }
    const Result desktop = Measure([] { glFinish(); });
    Print("opengl", desktop);
    std::printf("opengl/headless median ratio: %.2f\n", desktop.median / headless.median);
    window->Close();
    return 0;
}
