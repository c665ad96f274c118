/*
 * Emits, moves, collides and retires particles on the CPU. OnEnable puts a system on the shared
 * list that UpdateAll walks, and OnDisable takes it off. Step first turns elapsed time into Emit
 * calls, then ages and moves what _particles holds, and last reports collisions. Play, Stop and
 * Pause set the _playing, _emitting and _paused flags, which Step reads later. Once a system has
 * run out, UpdateAll performs its stop action in a second pass.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

// The one pointer that Get and Set share. Returning a reference lets Set assign through it.
IParticleCollisionWorld*& CollisionWorld() noexcept {
    static IParticleCollisionWorld* world = nullptr;
    return world;
}

constexpr float Gravity = -9.81f;

}  // namespace

IParticleCollisionWorld* ParticleCollisionWorld::Get() noexcept {
    return CollisionWorld();
}
void ParticleCollisionWorld::Set(IParticleCollisionWorld* world) noexcept {
    CollisionWorld() = world;
}

// Copies the settings modules only. Particles, clocks, flags, list membership and Stopped start at
// their defaults, so a copy is stopped and empty.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentT<ParticleSystem>(other),
      _main(other._main),
      _emission(other._emission),
      _shape(other._shape),
      _colorOverLifetime(other._colorOverLifetime),
      _sizeOverLifetime(other._sizeOverLifetime),
      _rotationOverLifetime(other._rotationOverLifetime),
      _collision(other._collision) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::OnEnable() {
    if (GetComponent<ParticleSystemRenderer>() == nullptr) {
        GetGameObject().AddComponent<ParticleSystemRenderer>();
    }
    _registered.Join(RenderSystem::ParticleSystems(), *this);
    // NextRandom can't leave a zero state, so the added 1 gives instance ID 0 a usable seed. The
    // same ID repeats its sequence on each enable.
    _rng = static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u + 1u;
    // Children are left out, as each child system starts from its own OnEnable and playOnAwake.
    if (_main.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    _registered.Leave();
    // A disabled system shows nothing and keeps no particles; its stop action has already run or
    // no longer applies.
    _particles.clear();
    _playing = _emitting = _paused = false;
    _stopActionPending = false;
}

std::uint32_t ParticleSystem::NextRandom() noexcept {
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return _rng;
}

// Rewinds the emission clock but leaves live particles and the play flags to the callers.
// _burstCycles gets one zero per burst, since Step indexes it by burst position.
void ParticleSystem::Restart() {
    _time = 0.0f;
    _delayLeft = _main.startDelay;
    _emitAccumulator = 0.0f;
    _burstCycles.assign(_emission.bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system :
         withChildren ? GetComponentsInChildren<ParticleSystem>() : std::vector{this}) {
        // A paused system resumes where it was and a playing one keeps its clock; a stopped one
        // rewinds, though particles left from its last run stay.
        if (!system->_paused && !system->_playing) {
            system->Restart();
        }
        system->_playing = true;
        system->_emitting = true;
        system->_paused = false;
        system->_stopActionPending = true;
    }
}

// With StopEmitting, live particles go on ageing in Step. _stopActionPending stays set, so the
// stop action waits in UpdateAll until the last one is gone.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* system :
         withChildren ? GetComponentsInChildren<ParticleSystem>() : std::vector{this}) {
        system->_playing = false;
        system->_emitting = false;
        system->_paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system->_particles.clear();
        }
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system :
         withChildren ? GetComponentsInChildren<ParticleSystem>() : std::vector{this}) {
        if (system->_playing || !system->_particles.empty()) {
            system->_paused = true;
            system->_playing = false;
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system :
         withChildren ? GetComponentsInChildren<ParticleSystem>() : std::vector{this}) {
        system->_particles.clear();
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* system :
         withChildren ? GetComponentsInChildren<ParticleSystem>() : std::vector{this}) {
        if (restart) {
            system->_particles.clear();
            system->Restart();
            system->_playing = system->_emitting = true;
        }
        system->Step(t);
        system->_paused = true;
        system->_playing = false;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || !_particles.empty()) {
        return true;
    }
    if (withChildren) {
        for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>()) {
            if (child != this && (child->_playing || !child->_particles.empty())) {
                return true;
            }
        }
    }
    return false;
}

// Requests beyond maxParticles are dropped, not queued: with 998 live of 1000, Emit(5) adds 2. A
// positive count arms the stop action even if the system was never played.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _main.maxParticles; ++i) {
        EmitOne();
    }
    if (count > 0) {
        _stopActionPending = true;
    }
}

void ParticleSystem::EmitOne() {
    Particle p;
    p.randomSeed = NextRandom();
    // Position in the emission cycle, not a particle's age: 2.5 s into a 5 s duration gives 0.5.
    // Each start value makes its own random draw, so size and lifetime vary independently.
    const float t = _main.duration > 0.0f ? std::clamp(_time / _main.duration, 0.0f, 1.0f) : 0.0f;
    p.startLifetime = std::max(_main.startLifetime.Evaluate(t, Random01()), 0.0f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = _main.startSize.Evaluate(t, Random01());
    p.rotation = _main.startRotation.Evaluate(t, Random01());
    p.startColor = Color32(_main.startColor.Evaluate(t, Random01()));

    // Shape: a point and a direction in the shape's frame (z is out of the screen for 2D use).
    Vector3 position;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    if (_shape.enabled) {
        const float angle = Random01() * _shape.arc * Mathf::Deg2Rad;
        // The square root spreads points evenly over a disc: half the draws land beyond 0.71 of
        // the radius, where half the area lies.
        const float radius = _shape.radius * std::sqrt(Random01());
        switch (_shape.shapeType) {
            case ParticleSystemShapeType::Circle:
                position = {std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
                direction =
                    position.SqrMagnitude() > 0.0f ? position.Normalized() : Vector3(1.0f, 0.0f, 0.0f);
                break;
            case ParticleSystemShapeType::Sphere: {
                // A uniform z with the matching ring radius (z = 0.6 gives r = 0.8) spreads
                // directions evenly when the arc is 360.
                const float z = Random01() * 2.0f - 1.0f;
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = {r * std::cos(angle), r * std::sin(angle), z};
                position = direction * radius;
                break;
            }
            case ParticleSystemShapeType::Cone: {
                position = {std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
                // Particles fan out with distance from the axis: at a 25 degree angle, those at
                // the rim lean 25 degrees, those at half the radius about 13, and the centre goes
                // straight along z.
                const float spread =
                    std::tan(_shape.angle * Mathf::Deg2Rad) * (radius / std::max(_shape.radius, 1e-6f));
                direction = Vector3(std::cos(angle) * spread, std::sin(angle) * spread, 1.0f).Normalized();
                break;
            }
            case ParticleSystemShapeType::Box:
                position = {Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f};
                break;
            case ParticleSystemShapeType::Edge:
                position = {(Random01() * 2.0f - 1.0f) * _shape.radius, 0.0f, 0.0f};
                direction = {0.0f, 1.0f, 0.0f};
                break;
        }
        // Scale acts on the shape's own axes, so it comes before rotation and offset. The
        // direction is only rotated and keeps unit length, which lets startSpeed set the speed.
        const Quaternion shapeRotation = Quaternion::Euler(_shape.rotation);
        position = shapeRotation * Vector3::Scale(position, _shape.scale) + _shape.position;
        direction = shapeRotation * direction;
    }
    p.velocity = direction * _main.startSpeed.Evaluate(t, Random01());
    // World-space particles take the transform once, here, so later movement of the object leaves
    // them behind.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform& transform = GetTransform();
        p.position = transform.TransformPoint(position);
        p.velocity = transform.TransformDirection(p.velocity);
    } else {
        p.position = position;
    }
    _particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (_paused || dt <= 0.0f) {
        return;
    }
    dt *= _main.simulationSpeed;
    if (_playing && _emitting) {
        float emitTime = dt;
        // The delay uses up time first and the rest emits in the same step: a 0.05 s delay in a
        // 0.08 s step leaves 0.03 s.
        if (_delayLeft > 0.0f) {
            const float used = std::min(_delayLeft, emitTime);
            _delayLeft -= used;
            emitTime -= used;
        }
        // Splits the step at each cycle's end: at 4.9 s of a 5 s loop, a 0.3 s step runs slices of
        // 0.1 and 0.2 s.
        while (emitTime > 0.0f && _emitting) {
            const float slice = std::min(emitTime, std::max(_main.duration - _time, 0.0f));
            const float from = _time;
            const float to = _time + slice;
            if (_emission.enabled) {
                const float t = _main.duration > 0.0f ? from / _main.duration : 0.0f;
                _emitAccumulator += _emission.rateOverTime.Evaluate(t, Random01()) * slice;
                // The fraction carries over: 10 per second at 0.02 s adds 0.2, so a particle
                // appears about every fifth step. Particles refused by maxParticles are not made
                // up later.
                const int whole = static_cast<int>(_emitAccumulator);
                _emitAccumulator -= static_cast<float>(whole);
                Emit(whole);
                for (std::size_t b = 0; b < _emission.bursts.size(); ++b) {
                    const Burst& burst = _emission.bursts[b];
                    // An endless burst gets a count too large to reach in practice, so the slice's
                    // end is the real bound. The minimum interval keeps `at` rising towards it.
                    const int cycles = burst.cycleCount <= 0 ? 1 << 30 : burst.cycleCount;
                    const float interval = std::max(burst.repeatInterval, 0.0001f);
                    while (_burstCycles[b] < cycles) {
                        const float at = burst.time + static_cast<float>(_burstCycles[b]) * interval;
                        // A burst due exactly at the slice's end waits for the next slice. With
                        // time 1 and interval 0.5, a slice from 0.9 to 1.6 fires at 1 and 1.5.
                        if (at >= to) {
                            break;
                        }
                        if (burst.probability >= 1.0f || Random01() < burst.probability) {
                            Emit(static_cast<int>(std::lround(burst.count.Evaluate(0.0f, Random01()))));
                        }
                        // A failed probability draw uses up its cycle too, or the same burst would
                        // be drawn again until it succeeded.
                        ++_burstCycles[b];
                    }
                }
            }
            // Moved only after emission, because EmitOne reads _time to sample the start curves.
            _time = to;
            emitTime -= slice;
            if (_time >= _main.duration) {
                if (_main.loop) {
                    _time = 0.0f;
                    std::fill(_burstCycles.begin(), _burstCycles.end(), 0);
                } else {
                    _emitting = false;
                }
            }
            // A zero duration gives empty slices that never reduce emitTime; without this exit a
            // looping system would spin here for ever.
            if (slice <= 0.0f) {
                break;
            }
        }
    }

    const float gravity = Gravity * _main.gravityModifier * dt;
    IParticleCollisionWorld* world = _collision.enabled ? ParticleCollisionWorld::Get() : nullptr;
    const Transform& transform = GetTransform();
    const bool local = _main.simulationSpace == ParticleSystemSimulationSpace::Local;
    std::vector<std::pair<Component*, ParticleCollisionEvent>> hits;
    // Survivors are compacted in place and in order: `kept` never passes `i`, so no unread
    // particle is overwritten. Particles emitted above are included and age by the full dt at
    // once.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            continue;
        }
        p.velocity.y += gravity;
        Vector3 next = p.position + p.velocity * dt;
        if (world != nullptr) {
            // Linecast gets world-space points, so local particles are converted for it and their
            // bounce is converted back.
            const Vector3 fromWorld = local ? transform.TransformPoint(p.position) : p.position;
            const Vector3 toWorld = local ? transform.TransformPoint(next) : next;
            IParticleCollisionWorld::Hit hit;
            if (world->Linecast(fromWorld, toWorld, _collision.collidesWith, hit)) {
                const Vector3 worldVelocity = local ? transform.TransformDirection(p.velocity) : p.velocity;
                hits.push_back({hit.collider, {hit.point, hit.normal, worldVelocity, hit.collider}});
                // The two factors multiply: bounce 0.8 and dampen 0.25 leave 0.6 of the speed. The
                // event above keeps the velocity from before this.
                Vector3 reflected = Vector3::Reflect(worldVelocity, hit.normal) * _collision.bounce;
                reflected *= 1.0f - _collision.dampen;
                p.velocity = local ? transform.InverseTransformDirection(reflected) : reflected;
                next = local ? transform.InverseTransformPoint(hit.point) : hit.point;
                // The loss is a share of the start lifetime, not of what is left: 0.5 of 4 s takes
                // 2 s.
                p.remainingLifetime -= p.startLifetime * _collision.lifetimeLoss;
                if (p.remainingLifetime <= 0.0f) {
                    continue;
                }
            }
        }
        p.position = next;
        if (_rotationOverLifetime.enabled) {
            // Salt 3 differs from the 1 and 2 used for size and colour, so a particle's three
            // picks are not tied together.
            p.rotation += _rotationOverLifetime.z.Evaluate(p.NormalizedAge(), p.Random01(3)) * dt;
        }
        _particles[kept++] = p;
    }
    _particles.resize(kept);

    if (!hits.empty()) {
        _lastCollisions.clear();
        for (auto& [collider, event] : hits) {
            _lastCollisions.push_back(event);
        }
        // Handlers run after the particle loop, so one that calls Emit or Clear doesn't disturb
        // that iteration.
        if (_collision.sendCollisionMessages) {
            DeliverCollisions();
        }
    } else {
        _lastCollisions.clear();
    }

    // Ends a non-looping system once its last particle is gone; UpdateAll waits for _playing to
    // drop before the stop action.
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;
    }
}

void ParticleSystem::DeliverCollisions() {
    Ref<ParticleSystem> self(this);
    std::vector<Component*> colliders;
    // Gathered first, so handlers run outside the loop over _lastCollisions. Ten particles on one
    // collider give one entry; two colliders of one object give two.
    for (const ParticleCollisionEvent& event : _lastCollisions) {
        if (event.collider != nullptr &&
            std::find(colliders.begin(), colliders.end(), event.collider) == colliders.end()) {
            colliders.push_back(event.collider);
        }
    }
    for (Component* collider : colliders) {
        Ref<Component> other(collider);
        for (IParticleCollisionHandler* handler : GetComponents<IParticleCollisionHandler>()) {
            if (other) {
                handler->OnParticleCollision(other->GetGameObject());
            }
        }
        // A handler called above may have destroyed either side, so both handles are tested again.
        if (other && self) {
            for (IParticleCollisionHandler* handler : other->GetComponents<IParticleCollisionHandler>()) {
                handler->OnParticleCollision(GetGameObject());
            }
        }
    }
}

int ParticleSystem::GetCollisionEvents(const GameObject& other,
                                       std::vector<ParticleCollisionEvent>& events) const {
    events.clear();
    for (const ParticleCollisionEvent& event : _lastCollisions) {
        if (event.collider != nullptr && &event.collider->GetGameObject() == &other) {
            events.push_back(event);
        }
    }
    return static_cast<int>(events.size());
}

void ParticleSystem::RunStopAction() {
    // Cleared before the action, so a Stopped listener that calls Play arms it again for the next
    // run.
    _stopActionPending = false;
    switch (_main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            GetGameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(&GetGameObject());
            break;
        case ParticleSystemStopAction::Callback:
            Stopped.Invoke();
            break;
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& particles) const {
    // The vector's incoming size is the limit, and it is resized to the count copied. A buffer
    // left with 4 entries therefore caps the next call at 4 unless it is cleared or grown.
    const std::size_t count =
        particles.empty() ? _particles.size() : std::min(particles.size(), _particles.size());
    particles.assign(_particles.begin(), _particles.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int size) {
    const std::size_t count =
        size < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(size));
    _particles.clear();
    for (std::size_t i = 0; i < count && static_cast<int>(_particles.size()) < _main.maxParticles; ++i) {
        // Expired entries count towards `size` but take no place under maxParticles.
        if (particles[i].remainingLifetime > 0.0f) {
            _particles.push_back(particles[i]);
        }
    }
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    float size = particle.startSize;
    if (_sizeOverLifetime.enabled) {
        // The pick comes from the particle's seed, so it holds for life and the size doesn't
        // flicker between two curves.
        size *= _sizeOverLifetime.size.Evaluate(particle.NormalizedAge(), particle.Random01(1));
    }
    return size;
}

Color32 ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!_colorOverLifetime.enabled) {
        return particle.startColor;
    }
    // The lifetime colour multiplies the start colour, so white leaves it unchanged.
    return Color32(Color(particle.startColor) *
                   _colorOverLifetime.color.Evaluate(particle.NormalizedAge(), particle.Random01(2)));
}

void ParticleSystem::UpdateAll(float deltaTime) {
    // Handles: a system stepped earlier may destroy a later one; one enabled meanwhile waits a frame.
    const std::vector<ParticleSystem*> listed = RenderSystem::ParticleSystems().Items();
    std::vector<Ref<ParticleSystem>> systems(listed.begin(), listed.end());
    for (const Ref<ParticleSystem>& system : systems) {
        if (!system) {
            continue;
        }
        const float dt = system->_main.useUnscaledTime ? Time::UnscaledDeltaTime() : deltaTime;
        system->Step(dt);
    }
    // Stop actions run after every system stepped, as they may deactivate or destroy others.
    for (const Ref<ParticleSystem>& system : systems) {
        // Conditions are read as each system is reached, so earlier stop actions count. An empty
        // but paused system isn't finished, and the pending flag keeps the action from repeating
        // every frame.
        if (system && system->_registered.IsListed() && system->_stopActionPending && !system->_playing &&
            !system->_paused && system->_particles.empty()) {
            system->RunStopAction();
        }
    }
}

}  // namespace engine
