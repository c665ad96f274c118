#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/StableList.h"
#include "engine/math/Vector3.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleCollision.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Circle, Cone, Box, Edge };

// A particle emitter simulated on the CPU every frame (after late updates) in every back-end, so
// counts, lifetimes, stop actions and collisions behave the same headless. Settings live in the
// module structs below, read and written through Main(), Emission() and the others. Its
// ParticleSystemRenderer (added with it) draws the particles.
class ParticleSystem final : public ComponentT<ParticleSystem> {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxCurve startRotation{0.0f};  // degrees
        MinMaxGradient startColor{Color::White()};
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct Burst {
        float time = 0.0f;
        MinMaxCurve count{30.0f};
        int cycleCount = 1;  // 0 repeats for the whole duration
        float repeatInterval = 0.01f;
        float probability = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f};
        std::vector<Burst> bursts;
        float RateOverTimeMultiplier() const noexcept { return rateOverTime.Multiplier(); }
        void SetRateOverTimeMultiplier(float value) noexcept { rateOverTime.SetMultiplier(value); }
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone half-angle, degrees
        float arc = 360.0f;   // circle arc, degrees
        Vector3 position;
        Vector3 rotation;  // euler degrees
        Vector3 scale{1.0f, 1.0f, 1.0f};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size{1.0f};
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve z{0.0f};  // degrees per second
    };
    // Collisions with the 2D physics world. Reported through ICollisionQuery, installed by the
    // physics layer; without one the module does nothing.
    struct CollisionModule {
        bool enabled = false;
        LayerMask collidesWith = LayerMask::Everything();
        float bounce = 1.0f;
        float dampen = 0.0f;
        float lifetimeLoss = 0.0f;
        float radiusScale = 1.0f;
        bool sendCollisionMessages = false;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    MainModule& Main() noexcept { return _main; }
    const MainModule& Main() const noexcept { return _main; }
    EmissionModule& Emission() noexcept { return _emission; }
    ShapeModule& Shape() noexcept { return _shape; }
    ColorOverLifetimeModule& ColorOverLifetime() noexcept { return _colorOverLifetime; }
    SizeOverLifetimeModule& SizeOverLifetime() noexcept { return _sizeOverLifetime; }
    RotationOverLifetimeModule& RotationOverLifetime() noexcept { return _rotationOverLifetime; }
    CollisionModule& Collision() noexcept { return _collision; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, whether or not the system is playing.
    void Emit(int count);
    // Advances this system (and its children) by t seconds; restart first when asked.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool IsPlaying() const noexcept { return _playing; }
    bool IsEmitting() const noexcept { return _playing && _emitting; }
    bool IsPaused() const noexcept { return _paused; }
    bool IsStopped() const noexcept { return !_playing && !_paused && _particles.empty(); }
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const noexcept { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float GetTime() const noexcept { return _time; }

    // Copies up to `particles.size()` (all when empty) live particles; returns the count copied.
    int GetParticles(std::vector<Particle>& particles) const;
    // Replaces the live particles with the first `size` given; those with no lifetime left die.
    void SetParticles(std::span<const Particle> particles, int size = -1);
    std::span<const Particle> Particles() const noexcept { return _particles; }

    // Size and colour of a particle now (start values through the lifetime modules).
    float CurrentSize(const Particle& particle) const;
    Color32 CurrentColor(const Particle& particle) const;

    // Collisions of the last step with the given object's colliders; returns the count.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& events) const;
    const std::vector<ParticleCollisionEvent>& LastCollisions() const noexcept { return _lastCollisions; }

    // Raised when the Callback stop action fires.
    Event<> Stopped;

    // Steps every enabled system; the render system's late-update hook calls it.
    static void UpdateAll(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Step(float deltaTime);
    void EmitOne();
    void RunStopAction();
    void DeliverCollisions();
    void Restart();
    std::uint32_t NextRandom() noexcept;
    float Random01() noexcept { return static_cast<float>(NextRandom() >> 8) / 16777216.0f; }

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    ColorOverLifetimeModule _colorOverLifetime;
    SizeOverLifetimeModule _sizeOverLifetime;
    RotationOverLifetimeModule _rotationOverLifetime;
    CollisionModule _collision;

    std::vector<Particle> _particles;
    std::vector<int> _burstCycles;
    std::vector<ParticleCollisionEvent> _lastCollisions;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _emitAccumulator = 0.0f;
    std::uint32_t _rng = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    bool _stopActionPending = false;
    ListMembership<ParticleSystem> _registered;
};

}  // namespace engine
