#pragma once
// A particle effect simulated on the CPU: smoke, dust under the feet, trails, fireworks. Its
// particles live in a pool of `_capacity` made when the component is created, so playing never
// allocates; emission beyond the pool is dropped. The particle simulation service steps every
// enabled system once per frame in the service update, in game time.
//
// Emission: `_rateOverTime` particles per second while emission is on, plus `_bursts` at moments
// of each `_duration`-long cycle; a non-looping system emits for one cycle and stops playing
// once its last particle has died. Particles start at the node (spread over `_shape`), moving
// along the node's up axis within `_shapeAngle` (Cone) or in any direction (Sphere, or the upper
// half for Hemisphere). Start values are picked in [min, max] ranges written as [min, max].
// Over its life a particle's size goes to `_sizeOverLifetime` times its start size and its
// colour to the start colour times `_colorOverLifetime` (alpha 0 fades it out).
//
// Play, Stop, Pause and Clear act on the systems of child nodes too, as one effect.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/particles/particle.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

enum class ParticleShape { Cone, Sphere, Hemisphere };
enum class ParticleSpace { Local, World };

template <>
struct EnumTraits<ParticleShape> {
    static constexpr std::string_view kName = "ParticleShape";
    static constexpr EnumEntry<ParticleShape> kEntries[] = {
        {ParticleShape::Cone, "Cone"},
        {ParticleShape::Sphere, "Sphere"},
        {ParticleShape::Hemisphere, "Hemisphere"}};
};

template <>
struct EnumTraits<ParticleSpace> {
    static constexpr std::string_view kName = "ParticleSpace";
    static constexpr EnumEntry<ParticleSpace> kEntries[] = {{ParticleSpace::Local, "Local"},
                                                            {ParticleSpace::World, "World"}};
};

struct ParticleBurst {
    static constexpr std::string_view kRecordName = "ParticleBurst";
    float time = 0;  // seconds into each cycle
    int count = 10;
    template <class F>
    static void Reflect(F& f) {
        f.Add("time", &ParticleBurst::time, 0.0f);
        f.Add("count", &ParticleBurst::count, 10);
    }
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_capacity", &ParticleSystem::_capacity, 100);
        f.Add("_duration", &ParticleSystem::_duration, 1.0f);
        f.Add("_looping", &ParticleSystem::_looping, true);
        f.Add("_playOnEnable", &ParticleSystem::_playOnEnable, true);
        f.Add("_startDelay", &ParticleSystem::_startDelay, 0.0f);
        f.Add("_startLifetime", &ParticleSystem::_startLifetime, Vec2{1, 1});
        f.Add("_startSpeed", &ParticleSystem::_startSpeed, Vec2{2, 2});
        f.Add("_startSize", &ParticleSystem::_startSize, Vec2{0.3f, 0.3f});
        f.Add("_startRotation", &ParticleSystem::_startRotation, Vec2{0, 0});  // degrees
        f.Add("_spin", &ParticleSystem::_spin, 0.0f);                          // degrees/s
        f.Add("_startColor", &ParticleSystem::_startColor, Color::White());
        f.Add("_colorOverLifetime", &ParticleSystem::_colorOverLifetime, Color::White());
        f.Add("_sizeOverLifetime", &ParticleSystem::_sizeOverLifetime, 1.0f);
        f.Add("_gravity", &ParticleSystem::_gravity, 0.0f);  // times 9.81 m/s² downwards
        f.Add("_drag", &ParticleSystem::_drag, 0.0f);        // share of speed lost per second
        f.Add("_emission", &ParticleSystem::_emission, true);
        f.Add("_rateOverTime", &ParticleSystem::_rateOverTime, 10.0f);
        f.Add("_bursts", &ParticleSystem::_bursts);
        f.Add("_shape", &ParticleSystem::_shape, ParticleShape::Cone);
        f.Add("_shapeAngle", &ParticleSystem::_shapeAngle, 25.0f);
        f.Add("_shapeRadius", &ParticleSystem::_shapeRadius, 0.0f);
        f.Add("_simulationSpace", &ParticleSystem::_simulationSpace, ParticleSpace::Local);
        f.Add("_texture", &ParticleSystem::_texture);  // a registered texture name, or empty
    }

    void Play(bool withChildren = true);
    // Stops emitting; live particles play out, unless `clear` removes them at once.
    void Stop(bool withChildren = true, bool clear = false);
    // Freezes the particles where they are; Play resumes.
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const;
    // Playing, or particles still alive.
    bool IsAlive() const { return IsPlaying() || !particles_.empty(); }

    bool EmissionEnabled() const { return _emission; }
    void SetEmissionEnabled(bool enabled) { _emission = enabled; }
    // One start rotation for new particles (the min and max of its range), in radians.
    void SetStartRotationRadians(float radians);
    float StartRotationRadians() const { return _startRotation.x * kDeg2Rad; }
    void SetStartColor(Color color) { _startColor = color; }
    void SetStartSize(float size) { _startSize = {size, size}; }
    void SetStartSpeed(float speed) { _startSpeed = {speed, speed}; }
    void SetStartLifetime(float seconds) { _startLifetime = {seconds, seconds}; }
    void SetRateOverTime(float perSecond) { _rateOverTime = perSecond; }
    ParticleSpace SimulationSpace() const { return _simulationSpace; }
    const std::string& Texture() const { return _texture; }

    // The live particles, for the renderer.
    std::span<const Particle> Particles() const { return particles_; }
    int Capacity() const { return _capacity; }
    // Seconds since Play, the start delay included.
    float Time() const { return time_; }

    // Advances the simulation; the particle simulation service calls it once per frame.
    void Simulate(float seconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Op>
    void ForEffect(bool withChildren, Op op);
    void Spawn(const Mat4& world);
    void EmitFor(float from, float to, const Mat4& world);

    int _capacity;
    float _duration;
    bool _looping;
    bool _playOnEnable;
    float _startDelay;
    Vec2 _startLifetime;
    Vec2 _startSpeed;
    Vec2 _startSize;
    Vec2 _startRotation;
    float _spin;
    Color _startColor;
    Color _colorOverLifetime;
    float _sizeOverLifetime;
    float _gravity;
    float _drag;
    bool _emission;
    float _rateOverTime;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape;
    float _shapeAngle;
    float _shapeRadius;
    ParticleSpace _simulationSpace;
    std::string _texture;

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;      // since Play
    float rateDebt_ = 0;  // fractional particles owed by the rate
};

}  // namespace engine
