// The arena stays fast and clean with many weapon objects in it. Boots the desktop game headless
// in-process (as bench/game_frame does), puts the grenade in the hand and runs cycles of the arena
// filled and emptied. Each cycle
//  - takes 200 of the pistol's bullets from the weapon's item pool into the upper half of the arena,
//    flying, and throws the first wave of 5 grenades;
//  - copies every body, fixture and joint of the engine's Box2D world into a fresh b2World;
//  - runs 600 game frames of one physics step each, throwing a wave of 5 grenades every 120 frames
//    (20 in all; each blows 2.5 s after its throw), timing frames 2..600;
//  - steps the copy 600 times with plain b2World::Step, timing steps 2..600;
//  - gives the bullets back to the pool (counting the pool's bullets: a cycle needs no more than
//    it takes) and empties the arena as the trash bin does, then lets it settle.
// After each cycle it counts the live scene objects and the heap in use. The character is healed
// before each wave (a knock-out would clear the weapon and its pools). Prints each cycle and the
// median frame/step ratio; judges (exit 1) a median ratio above 2.0, a pool holding more bullets than
// a cycle takes, a later cycle leaving more than 10 live objects (besides the pool's idle bullets)
// beyond the first cycle's, and a heap that grows by more than 4 MB from the second cycle to the
// last. `--smoke` runs 2 short cycles and judges nothing.
//   arena_stress [--smoke]
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BootedGame.h"
#include "content/Builders/Weapons/PistolContent.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/UnitGroup.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Destroyer/WeaponBulletDestroyer.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/Typical/ThrowingWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::GameServicesHub;

int Frames = 600;
int Cycles = 10;
constexpr int Bullets = 200;
constexpr int WaveSize = 5;
constexpr int WaveEvery = 120;
constexpr double Goal = 2.0;
constexpr double HeapSlackBytes = 4.0 * 1024 * 1024;
// Live objects a later cycle may leave beyond the first's (effects still fading out).
constexpr int ObjectSlack = 10;

struct Cycle {
    double frameUs = 0;
    double rawUs = 0;
    int objects = 0;
    int pooled = 0;
    double heap = 0;
};

Game::Weapons::Typical::ThrowingWeaponItem* Thrower() {
    const auto switcher = GameServicesHub::WeaponSwitcher();
    return switcher ? dynamic_cast<Game::Weapons::Typical::ThrowingWeaponItem*>(switcher->ActiveWeapon())
                    : nullptr;
}

// A wave of grenades let go across the upper third of the arena, as the throwing controller launches
// them (a click, no drag: straight down).
void ThrowWave(const bench::View& view, int wave) {
    // The character is healed before each wave: twenty blasts would knock it out, and a knock-out
    // clears the weapon with its pools, so no two cycles would end alike.
    if (auto* character = bench::Character();
        character != nullptr && character->DamageController() != nullptr) {
        character->DamageController()->SetHealth(character->DamageController()->MaxHealth());
    }
    auto* thrower = Thrower();
    if (thrower == nullptr) {
        return;
    }
    for (int i = 0; i < WaveSize; ++i) {
        const float x = view.left + (view.right - view.left) *
                                        (0.1f + 0.8f * (static_cast<float>(i) + 0.5f * (wave % 2)) /
                                                    static_cast<float>(WaveSize));
        const float y = view.bottom + (view.top - view.bottom) * 0.6f;
        thrower->Launch(engine::Vector3(0.0f, -1.0f, 0.0f), engine::Vector3(x, y, 0.0f),
                        engine::Quaternion::Identity());
    }
}

std::vector<engine::GameObject*> TakeBullets(const bench::View& view) {
    std::vector<engine::GameObject*> taken;
    auto* thrower = Thrower();
    engine::GameObject* bullet = engine::Templates::Load(Content::PistolContent::Bullet);
    if (thrower == nullptr || thrower->ItemsPool() == nullptr || bullet == nullptr) {
        return taken;
    }
    const int columns = 20;
    for (int i = 0; i < Bullets; ++i) {
        engine::GameObject* made = thrower->ItemsPool()->TakeSceneObject(bullet);
        const float x =
            view.left + (view.right - view.left) * (0.05f + 0.9f * static_cast<float>(i % columns) / columns);
        const float y =
            view.bottom + (view.top - view.bottom) * (0.55f + 0.4f * static_cast<float>(i / columns) / 10.0f);
        made->GetTransform().SetPosition(engine::Vector3(x, y, 0.0f));
        made->SetActive(true);
        // Shot from the pool: a hit or the end of its flight gives it back.
        if (auto* destroyer = made->GetComponent<Common::Destroyer::WeaponBulletDestroyer>()) {
            destroyer->moveToPool = true;
            destroyer->Init(thrower->ItemsPool());
        }
        if (auto* body = made->GetComponent<engine::Rigidbody2D>()) {
            body->SetPosition({x, y});
            body->SetVelocity({(i % 2 == 0 ? 1.0f : -1.0f) * 8.0f, -4.0f});
        }
        taken.push_back(made);
    }
    return taken;
}

// The units the bullets' pool group holds (idle and in use): the pool makes no more once it has
// enough for a cycle. The pool is the one the bullets came from (a knock-out may clear the weapon).
int PooledCount(const std::shared_ptr<Modules::General::HelperClasses::Pool>& pool) {
    engine::GameObject* bullet = engine::Templates::Load(Content::PistolContent::Bullet);
    if (pool == nullptr || bullet == nullptr) {
        return 0;
    }
    auto& group = pool->GetUnitGroup(bullet);
    return static_cast<int>(group.IdleCount() + group.WorkCount());
}

// A knock-out of the last cycle is closed as a player closes its popup; the grenade comes back to the
// hand with the respawned character.
void ReadyTheArena() {
    for (int i = 0; i < 600; ++i) {
        if (const auto ui = GameServicesHub::UiService()) {
            if (const auto popups = ui->PopupManager(); popups && popups->CountOfActivePopups() > 0) {
                popups->HideAllActivePopups();
            }
        }
        auto* character = bench::Character();
        const bool shown = character != nullptr && !character->dropped() &&
                           character->DataComponent() != nullptr &&
                           character->DataComponent()->GetGameObject().ActiveSelf();
        const auto switcher = GameServicesHub::WeaponSwitcher();
        if (shown && switcher && switcher->IsSwitchEnabled()) {
            if (Thrower() == nullptr) {
                switcher->ActivateWeapon("Grenade");
            }
            if (Thrower() != nullptr) {
                break;
            }
        }
        engine::FrameDriver::RunFrame(bench::BootFrame);
    }
    engine::FrameDriver::RunFrames(30, bench::BootFrame);
}

Cycle RunCycle(int index, const bench::View& view) {
    ReadyTheArena();
    Cycle cycle;
    engine::PhysicsWorld2D& physics = engine::PhysicsWorld2D::Get();
    const float step = engine::Time::FixedDeltaTime();
    const auto pool = Thrower() != nullptr ? Thrower()->ItemsPool() : nullptr;
    std::vector<engine::GameObject*> bullets = TakeBullets(view);
    ThrowWave(view, 0);
    bench::RawCopy raw(physics.World());

    engine::FrameDriver::RunFrame(step);
    const auto gameStart = Clock::now();
    for (int frame = 1; frame < Frames; ++frame) {
        if (frame % WaveEvery == 0 && frame / WaveEvery < 4) {
            ThrowWave(view, frame / WaveEvery);
        }
        engine::FrameDriver::RunFrame(step);
    }
    cycle.frameUs =
        std::chrono::duration<double, std::micro>(Clock::now() - gameStart).count() / (Frames - 1);

    const int velocity = physics.GetSettings().velocityIterations;
    const int position = physics.EffectivePositionIterations();
    raw.Step(step, velocity, position);
    const auto rawStart = Clock::now();
    for (int i = 1; i < Frames; ++i) {
        raw.Step(step, velocity, position);
    }
    cycle.rawUs = std::chrono::duration<double, std::micro>(Clock::now() - rawStart).count() / (Frames - 1);

    // Back to the pool (those a hit has not removed already), then the bin's clearing of the arena.
    if (pool != nullptr) {
        for (engine::GameObject* bullet : engine::Object::FindObjectsOfType<engine::GameObject>()) {
            if (bullet->Name().find("Bullet") != std::string::npos && bullet->ActiveSelf()) {
                pool->Restore(bullet);
            }
        }
    }
    bullets.clear();
    // Read before the bin: its clearing makes the weapon anew, with empty pools.
    cycle.pooled = PooledCount(pool);
    Basement::GEvent::Call(Common::Events::CommonEvents::applyTrashBin);
    engine::FrameDriver::RunFrames(240, bench::BootFrame);
    cycle.objects = static_cast<int>(engine::Object::FindObjectsOfType<engine::GameObject>().size());
    cycle.heap = static_cast<double>(mallinfo2().uordblks);
    std::printf(
        "  cycle %d: frame %.1f us, raw step %.1f us (%d bodies), ratio %.2f; %d objects, %d pooled, "
        "heap %.1f MB\n",
        index + 1, cycle.frameUs, cycle.rawUs, raw.BodyCount(), cycle.frameUs / cycle.rawUs, cycle.objects,
        cycle.pooled, cycle.heap / (1024.0 * 1024.0));
    std::fflush(stdout);
    return cycle;
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
        } else {
            std::fprintf(stderr, "usage: arena_stress [--smoke]\n");
            return 2;
        }
    }
    if (smoke) {
        Frames = 60;
        Cycles = 2;
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tobble-bench-arena-stress-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "cache");
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    if (!bench::FirstStart(root)) {
        std::fprintf(stderr, "the first start of the game failed; see %s\n", (root / "first.log").c_str());
        return 1;
    }
    engine::Engine engine;
    std::unique_ptr<tobble::DesktopPhone> phone;
    if (!bench::BootGame(phone)) {
        std::fprintf(stderr, "the booted game showed no character with the finger\n");
        return 1;
    }
    GameServicesHub::WeaponSwitcher()->ActivateWeapon("Grenade");
    engine::FrameDriver::RunFrames(30, bench::BootFrame);
    if (Thrower() == nullptr) {
        std::fprintf(stderr, "no grenade in the hand\n");
        return 1;
    }
    const bench::View view = bench::ArenaInside();
    std::printf("game booted with the grenade: arena x %.2f..%.2f, y %.2f..%.2f\n", view.left, view.right,
                view.bottom, view.top);

    std::vector<Cycle> cycles;
    std::vector<double> ratios;
    for (int i = 0; i < Cycles; ++i) {
        cycles.push_back(RunCycle(i, view));
        ratios.push_back(cycles.back().frameUs / cycles.back().rawUs);
    }
    int failures = 0;
    const double ratio = bench::Median(ratios);
    std::printf("median ratio %.2f\n", ratio);
    if (smoke) {
        std::printf("smoke run: nothing judged\n");
    } else {
        if (ratio > Goal) {
            std::printf("the median ratio is above %.1f\n", Goal);
            ++failures;
        }
        // The bin's clearing makes the weapon anew with an empty pool at a moment that differs from
        // cycle to cycle, so the live objects are judged without the pool's idle bullets.
        const int firstLoose = cycles[0].objects - cycles[0].pooled;
        for (std::size_t i = 0; i < cycles.size(); ++i) {
            const int loose = cycles[i].objects - cycles[i].pooled;
            if (cycles[i].pooled > Bullets || (i > 0 && loose > firstLoose + ObjectSlack)) {
                std::printf("cycle %zu left %d objects besides %d pooled bullets (the first: %d)\n", i + 1,
                            loose, cycles[i].pooled, firstLoose);
                ++failures;
            }
        }
        if (cycles.size() > 2 && cycles.back().heap - cycles[1].heap > HeapSlackBytes) {
            std::printf("the heap grew by %.1f MB from the second cycle to the last\n",
                        (cycles.back().heap - cycles[1].heap) / (1024.0 * 1024.0));
            ++failures;
        }
        std::printf(failures == 0 ? "goals met\n" : "goals missed\n");
    }
    engine::Application::Quit();
    Modules::General::Notifications::AppNotificationManager::SetPlatform(nullptr);
    phone.reset();
    std::filesystem::remove_all(root);
    std::fflush(nullptr);
    std::_Exit(failures == 0 ? 0 : 1);
}
