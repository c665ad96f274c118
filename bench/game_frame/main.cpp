// The cost of a whole game frame against the raw physics step it contains. Boots the desktop game
// headless in-process through the real start-up, on a data folder past the first start (the shipped
// game is run once on it first), waits for the character standing in the arena with the finger, and
// adds N boxes and circles (layer "Weapon") in a grid inside the arena. Each repetition then
//  - adds the items afresh and copies every body, fixture and joint of the engine's Box2D world into
//    a fresh b2World (layers as filter bits, the engine's iterations and world flags);
//  - runs 600 game frames of one physics step each (frame driver, null rendering), timing frames
//    2..600;
//  - steps the copy 600 times with plain b2World::Step (as bench/physics_vs_box2d does), timing steps
//    2..600.
// Prints `frame_us`, `raw_us_per_step` and `ratio` (medians of 5 repetitions; the ratio is the median
// of each repetition's own ratio, so load that comes and goes slows both sides alike), at 0, 200 and 500
// items unless `--items N` names one count; the goal is a ratio of at most 2.0 at 200 items.
// `--sections` also prints where a frame's time goes, slot by slot of the frame driver. `--smoke`
// makes one short repetition at 20 items and judges nothing.
//   game_frame_bench [--items N] [--sections] [--smoke]
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/tobble/DesktopPhone.h"
#include "app/tobble/GameInstall.h"
#include "bench/support/BootedGame.h"
#include "content/Builders/Startup/StartupContent.h"
#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/system/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidManifestSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/ScreenOrientationSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace {

using bench::ArenaInside;
using bench::BootGame;
using bench::FirstStart;
using bench::Median;
using bench::RawCopy;
using bench::View;
using Clock = std::chrono::steady_clock;
using Game::GameServices::GameServicesHub;

int Frames = 600;
int Repetitions = 5;
constexpr double Goal = 2.0;
constexpr int GoalItems = 200;

struct Options {
    int items = -1;  // -1: 0, 200 and 500
    bool sections = false;
    bool smoke = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--items") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long items = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || items < 0 || items > 5000) {
                return false;
            }
            options.items = static_cast<int>(items);
        } else if (std::strcmp(argv[i], "--sections") == 0) {
            options.sections = true;
        } else if (std::strcmp(argv[i], "--smoke") == 0) {
            options.smoke = true;
        } else {
            return false;
        }
    }
    return true;
}

// --- The items ------------------------------------------------------------------------------------

// Boxes and circles (0.08 to 0.17 units, about as large against the arena's width as the physics
// benchmark's items against its arena) in a grid from the floor up, leaving a column around the
// character free up to above its head so that nothing starts inside it; a fixed generator gives
// every repetition the same items.
std::vector<engine::GameObject*> AddItems(int count) {
    std::vector<engine::GameObject*> items;
    if (count == 0) {
        return items;
    }
    const View view = ArenaInside();
    float characterX = 0.0f;
    float headY = view.bottom + 2.0f;
    if (const auto characters = GameServicesHub::CharacterService()) {
        using Game::TobbleModule::TobbleBodyPartsEnum;
        if (auto* head = characters->GetPart(TobbleBodyPartsEnum::Head)) {
            characterX = head->Position().x;
            headY = head->Position().y;
        }
    }
    const int layer = engine::LayerMask::NameToLayer("Weapon");
    const float spacing = 0.22f;
    const int columns = std::max(1, static_cast<int>((view.right - view.left - 0.2f) / spacing));
    std::uint64_t state = 12345;
    auto next01 = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
    };
    for (int cell = 0; static_cast<int>(items.size()) < count; ++cell) {
        const int column = cell % columns;
        const int row = cell / columns;
        const float x = view.left + 0.1f + spacing * (static_cast<float>(column) + 0.5f);
        const float y = view.bottom + 0.15f + spacing * static_cast<float>(row);
        if (std::abs(x - characterX) < 1.0f && y < headY + 0.6f) {
            continue;
        }
        const float size = 0.08f + next01() * 0.09f;
        engine::GameObject* item = engine::GameObject::Create("BenchItem");
        item->SetActive(false);
        item->SetLayer(layer);
        item->GetTransform().SetPosition({x, y + next01() * 0.03f, 0.0f});
        item->AddComponent<engine::Rigidbody2D>();
        if (items.size() % 2 == 1) {
            item->AddComponent<engine::CircleCollider2D>()->SetRadius(size * 0.5f);
        } else {
            item->AddComponent<engine::BoxCollider2D>()->SetSize({size, size});
        }
        item->SetActive(true);
        items.push_back(item);
    }
    return items;
}

// --- Time by slot of the frame --------------------------------------------------------------------

// Hooks at the very start and end of every slot add up the time spent in each.
class Sections {
public:
    Sections() {
        for (int phase = 0; phase < static_cast<int>(engine::FramePhase::Count); ++phase) {
            const auto slot = static_cast<engine::FramePhase>(phase);
            const std::string name(engine::FramePhaseName(slot));
            hooks.push_back(engine::FrameHooks::Add(slot, std::numeric_limits<int>::min(),
                                                    "Bench.Begin." + name,
                                                    [this, phase] { began[phase] = Clock::now(); }));
            hooks.push_back(engine::FrameHooks::Add(
                slot, std::numeric_limits<int>::max(), "Bench.End." + name, [this, phase] {
                    spent[phase] +=
                        std::chrono::duration<double, std::micro>(Clock::now() - began[phase]).count();
                }));
        }
    }
    void Print(int frames) const {
        double total = 0.0;
        for (double value : spent) {
            total += value;
        }
        std::printf("  where a frame's time goes (us per frame, slots of the frame driver):\n");
        for (int phase = 0; phase < static_cast<int>(engine::FramePhase::Count); ++phase) {
            const double perFrame = spent[phase] / frames;
            if (perFrame >= 0.5) {
                std::printf(
                    "    %-15s %8.1f  (%4.1f%%)\n",
                    std::string(engine::FramePhaseName(static_cast<engine::FramePhase>(phase))).c_str(),
                    perFrame, 100.0 * spent[phase] / total);
            }
        }
    }

private:
    std::vector<engine::FrameHookToken> hooks;
    std::array<Clock::time_point, static_cast<int>(engine::FramePhase::Count)> began{};
    std::array<double, static_cast<int>(engine::FramePhase::Count)> spent{};
};

// --- Measuring ------------------------------------------------------------------------------------

struct Result {
    int items = 0;
    double frameUs = 0;
    double rawUs = 0;
    double ratio = 0;  // the median of the repetitions' own ratios
};

Result Measure(int count, bool sections) {
    std::printf("items %d\n", count);
    std::vector<double> frameTimes;
    std::vector<double> rawTimes;
    std::vector<double> ratios;
    engine::PhysicsWorld2D& physics = engine::PhysicsWorld2D::Get();
    const float step = engine::Time::FixedDeltaTime();
    for (int rep = 0; rep < Repetitions; ++rep) {
        std::vector<engine::GameObject*> items = AddItems(count);
        RawCopy raw(physics.World());

        // The game: frames of exactly one fixed step (the first frame not timed).
        std::unique_ptr<Sections> slots = sections && rep == 0 ? std::make_unique<Sections>() : nullptr;
        int offSteps = 0;
        engine::FrameDriver::RunFrame(step);
        const auto gameStart = Clock::now();
        for (int frame = 1; frame < Frames; ++frame) {
            engine::FrameDriver::RunFrame(step);
            offSteps += engine::FrameDriver::StepsThisFrame() == 1 ? 0 : 1;
        }
        const double frameUs =
            std::chrono::duration<double, std::micro>(Clock::now() - gameStart).count() / (Frames - 1);
        if (slots) {
            slots->Print(Frames);  // the first frame included
            slots.reset();
        }

        // The copy, raw: 600 steps, the first not timed.
        const int velocity = physics.GetSettings().velocityIterations;
        const int position = physics.EffectivePositionIterations();
        raw.Step(step, velocity, position);
        const auto rawStart = Clock::now();
        for (int i = 1; i < Frames; ++i) {
            raw.Step(step, velocity, position);
        }
        const double rawUs =
            std::chrono::duration<double, std::micro>(Clock::now() - rawStart).count() / (Frames - 1);

        std::printf(
            "  repetition %d: frame %.1f us, raw step %.1f us (%d bodies, %d joints copied%s%s), ratio "
            "%.2f\n",
            rep + 1, frameUs, rawUs, raw.BodyCount(), raw.JointCount(),
            raw.skippedJoints > 0 ? ", some joints not copied" : "",
            offSteps > 0 ? ", some frames not one step" : "", frameUs / rawUs);
        std::fflush(stdout);
        frameTimes.push_back(frameUs);
        rawTimes.push_back(rawUs);
        ratios.push_back(frameUs / rawUs);
        for (engine::GameObject* item : items) {
            engine::Object::DestroyImmediate(item);
        }
    }
    const Result result{count, Median(frameTimes), Median(rawTimes), Median(ratios)};
    std::printf("  frame_us %.1f, raw_us_per_step %.1f, ratio %.2f\n", result.frameUs, result.rawUs,
                result.ratio);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: game_frame_bench [--items N] [--sections] [--smoke]\n");
        return 2;
    }
    if (options.smoke) {
        Frames = 60;
        Repetitions = 1;
        if (options.items < 0) {
            options.items = 20;
        }
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tobble-bench-game-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "cache");
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    if (!FirstStart(root)) {
        std::fprintf(stderr, "the first start of the game failed; see %s\n", (root / "first.log").c_str());
        return 1;
    }

    engine::Engine engine;
    std::unique_ptr<tobble::DesktopPhone> phone;
    if (!BootGame(phone)) {
        std::fprintf(stderr, "the booted game showed no character with the finger\n");
        return 1;
    }
    const View view = ArenaInside();
    std::printf("game booted: arena x %.2f..%.2f, y %.2f..%.2f; %d bodies and %d joints before the items\n",
                view.left, view.right, view.bottom, view.top,
                engine::PhysicsWorld2D::Get().World().GetBodyCount(),
                engine::PhysicsWorld2D::Get().World().GetJointCount());

    std::vector<Result> results;
    if (options.items >= 0) {
        results.push_back(Measure(options.items, options.sections));
    } else {
        for (int items : {0, GoalItems, 500}) {
            results.push_back(Measure(items, options.sections));
        }
    }
    if (options.smoke) {
        std::printf("smoke run: nothing judged\n");
    } else {
        std::printf("\nitems  frame_us   raw_us_per_step  ratio\n");
        for (const Result& result : results) {
            std::printf("%-6d %-10.1f %-16.1f %-6.2f%s\n", result.items, result.frameUs, result.rawUs,
                        result.ratio,
                        result.items == GoalItems
                            ? (result.ratio <= Goal ? "  (goal <= 2.0: met)" : "  (goal <= 2.0: missed)")
                            : "");
        }
    }
    // Quitting saves the player file and ends the game's threads; the game's statics hold one another,
    // so the process ends without static destruction, as app/tobble does.
    engine::Application::Quit();
    Modules::General::Notifications::AppNotificationManager::SetPlatform(nullptr);
    phone.reset();
    std::filesystem::remove_all(root);
    std::fflush(nullptr);
    std::_Exit(0);
}
