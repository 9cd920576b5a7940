/*
 * Keeps a capped pool of particles and spawns, ages and moves them. On each step Simulate advances
 * time_ and hands the span it covered to EmitFor, which turns rate and bursts into Spawn calls;
 * the live particles are then stepped in place. Play, Stop, Pause and Clear go through ForEffect
 * and change only flags, counters or the pool. Clearing playing_ ends emission but lets particles
 * play out, while paused_ halts the whole step.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_simulation.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::OnCreate() {
    // A negative capacity would turn into a huge size in the cast below, and EmitFor divides by
    // _duration, so both get a floor.
    _capacity = std::max(0, _capacity);
    _duration = std::max(0.01f, _duration);
    particles_.reserve(static_cast<std::size_t>(_capacity));
    // Its own stream, seeded once from the global one: effects never shift the game's draws.
    random_.Seed(Random::Global().NextU64());
}

void ParticleSystem::OnEnable() {
    Engine::Current().GetService<ParticleSimulation>().Add(*this);
    if (_playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() {
    Engine::Current().GetService<ParticleSimulation>().Remove(*this);
    playing_ = false;
    paused_ = false;
    particles_.clear();
}

// Runs op on this system, enabled or not, then depth-first on the active, enabled ones below it. A
// disabled system does not end the descent into its node's children.
template <class Op>
void ParticleSystem::ForEffect(bool withChildren, Op op) {
    op(*this);
    if (!withChildren) return;
    const auto visit = [&op](auto& self, const Node& node) -> void {
        for (const auto& child : node.Children()) {
            for (const auto& component : child->Components())
                if (auto* system = dynamic_cast<ParticleSystem*>(component.get());
                    system && system->IsActiveAndEnabled())
                    op(*system);
            self(self, *child);
        }
    };
    visit(visit, GetNode());
}

void ParticleSystem::Play(bool withChildren) {
    ForEffect(withChildren, [](ParticleSystem& s) {
        // Resuming keeps time_ and rateDebt_, so the cycle goes on where it froze.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        // A system that is emitting keeps going; one whose cycle is over plays it again.
        if (s.playing_ && s.IsEmitting()) return;
        s.playing_ = true;
        s.time_ = 0;
        s.rateDebt_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEffect(withChildren, [clear](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        if (clear) s.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEffect(withChildren, [](ParticleSystem& s) {
        // An idle system must not be marked paused, or the next Play would only lift the pause and
        // start nothing.
        if (s.IsAlive()) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEffect(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::IsEmitting() const {
    // The start delay counts as emitting, so Play does not restart a system that is still waiting.
    return playing_ && !paused_ && _emission && (_looping || time_ < _startDelay + _duration);
}

void ParticleSystem::SetStartRotationRadians(float radians) {
    const float degrees = radians * kRad2Deg;
    _startRotation = {degrees, degrees};
}

void ParticleSystem::Emit(int count) {
    const Mat4& world = GetNode().WorldMatrix();
    for (int i = 0; i < count; ++i) Spawn(world);
}

void ParticleSystem::Spawn(const Mat4& world) {
    if (particles_.size() >= static_cast<std::size_t>(_capacity)) return;
    Random& r = random_;
    Vec3 direction;
    Vec3 offset;
    const float around = r.Range(0.0f, 2.0f * kPi);
    switch (_shape) {
        case ParticleShape::Cone: {
            const float tilt = r.Range(0.0f, _shapeAngle) * kDeg2Rad;
            direction = {std::sin(tilt) * std::cos(around), std::cos(tilt),
                         std::sin(tilt) * std::sin(around)};
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            const float radius = _shapeRadius * std::sqrt(r.Value());
            const float at = r.Range(0.0f, 2.0f * kPi);
            offset = {radius * std::cos(at), 0, radius * std::sin(at)};
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // A uniform height spreads directions evenly over the sphere; the cube root below does
            // the same for the volume, a draw of 0.125 landing at half the radius.
            const float y = r.Range(_shape == ParticleShape::Sphere ? -1.0f : 0.0f, 1.0f);
            const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
            direction = {ring * std::cos(around), y, ring * std::sin(around)};
            offset = direction * (_shapeRadius * std::cbrt(r.Value()));
            break;
        }
    }
    Particle p;
    const float speed = r.Range(_startSpeed.x, _startSpeed.y);
    if (_simulationSpace == ParticleSpace::World) {
        p.simulated = world.MultiplyPoint(offset);
        // Normalizing after the transform keeps the node's scale out of the speed.
        p.velocity = Normalize(world.MultiplyVector(direction)) * speed;
        p.position = p.simulated;
    } else {
        p.simulated = offset;
        p.velocity = direction * speed;
        p.position = world.MultiplyPoint(offset);
    }
    // Simulate divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(0.01f, r.Range(_startLifetime.x, _startLifetime.y));
    p.startSize = r.Range(_startSize.x, _startSize.y);
    p.size = p.startSize;
    p.rotation = r.Range(_startRotation.x, _startRotation.y) * kDeg2Rad;
    p.spin = _spin * kDeg2Rad;
    p.startColor = _startColor;
    p.color = _startColor;
    particles_.push_back(p);
}

void ParticleSystem::EmitFor(float from, float to, const Mat4& world) {
    if (!_emission || to <= _startDelay) return;
    // Only the first span past the delay includes its own start, so a burst at time 0 fires once;
    // later spans exclude a and include b.
    const bool first = from <= _startDelay;
    const float a = std::max(from, _startDelay) - _startDelay;
    float b = to - _startDelay;
    if (!_looping) b = std::min(b, _duration);
    if (b < a || (b == a && !first)) return;

    // The fraction carries over: at 10 per second and 0.04 s steps the debt goes 0.4, 0.8, 1.2,
    // which spawns one and leaves 0.2.
    rateDebt_ += (b - a) * std::max(0.0f, _rateOverTime);
    const int owed = static_cast<int>(rateDebt_);
    rateDebt_ -= static_cast<float>(owed);
    for (int i = 0; i < owed; ++i) Spawn(world);

    // A span may cross cycles: looping with a duration of 1, a = 0.9 and b = 1.25 cover cycles 0
    // and 1, and a burst at 0.2 fires at 1.2.
    const int lastCycle = _looping ? static_cast<int>(b / _duration) : 0;
    for (int cycle = static_cast<int>(a / _duration); cycle <= lastCycle; ++cycle)
        for (const ParticleBurst& burst : _bursts) {
            const float at = static_cast<float>(cycle) * _duration + burst.time;
            if ((at > a || (first && at >= a)) && at <= b)
                for (int i = 0; i < burst.count; ++i) Spawn(world);
        }
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_) return;
    const Mat4& world = GetNode().WorldMatrix();
    if (playing_) {
        const float from = time_;
        time_ += seconds;
        EmitFor(from, time_, world);
    }
    Vec3 gravity{0, -kGravity * _gravity, 0};
    // Local velocities are in the node's space, so the downward pull is turned into it.
    if (_simulationSpace == ParticleSpace::Local)
        gravity = GetNode().Rotation().Inverse() * gravity;
    // Floored at zero so that strong drag or a long step stops particles instead of reversing
    // them.
    const float keep = std::max(0.0f, 1.0f - _drag * seconds);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle moved here is stepped next.
            p = particles_.back();  // the order of particles carries no meaning
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * seconds) * keep;
        p.simulated += p.velocity * seconds;
        p.rotation += p.spin * seconds;
        const float life = p.age / p.lifetime;
        p.size = p.startSize * (1.0f + (_sizeOverLifetime - 1.0f) * life);
        p.color = Multiply(p.startColor, Lerp(Color::White(), _colorOverLifetime, life));
        p.position = _simulationSpace == ParticleSpace::World ? p.simulated
                                                              : world.MultiplyPoint(p.simulated);
        ++i;
    }
    if (playing_ && !_looping && time_ >= _startDelay + _duration && particles_.empty())
        playing_ = false;
}

}  // namespace engine
