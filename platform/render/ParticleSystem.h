#pragma once
// A CPU particle emitter drawn as camera-facing quads. One emission cycle lasts `duration` seconds
// (repeating when `loop`): particles are emitted at `rateOverTime` per second plus the `bursts`,
// each with a random lifetime, speed and size from its [min, max] range, heading along `direction`
// (local) turned by up to ±spread/2 degrees in the object's x-y plane (the stage plane), from a
// random point of a circle of `radius`. They fall with `gravity` (world units/s², in the simulation
// space), their size follows sizeOverLifetime and their colour startColor × colorOverLifetime.
// Each shows a picture of `sprites`, stepping through them `sequenceCycles` times over its life;
// SetSprite(0, ...) replaces the first picture, also for particles already flying.
//
// Play starts a stopped or finished emitter from the beginning (an emitter already playing goes on).
// Stop ends emission; the particles in flight live out their lives (Stop(true) also clears them).
// IsPlaying is true from Play until Stop, or for a non-looping emitter until its cycle is over and
// its last particle has died.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

class Sprite;

enum class ParticleSimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

// A key of a curve over a particle's life (time 0 at birth, 1 at death); linear between keys.
struct ParticleFloatKey {
    float time = 0;
    float value = 1;
};
struct ParticleColorKey {
    float time = 0;
    Color color = Color::White();
};

struct Particle {
    vec3 position{0};  // in the simulation space
    vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSystem : public Renderer {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;

    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    vec2 startLifetime{1, 1};  // [min, max] seconds
    vec2 startSpeed{2, 2};     // [min, max] world units per second
    vec2 startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    vec3 direction{0, 1, 0};  // local
    float spread = 30;        // degrees, the whole fan
    float radius = 0;
    vec3 gravity{0};

    std::vector<ParticleFloatKey> sizeOverLifetime;   // multiplies the start size; empty: 1
    std::vector<ParticleColorKey> colorOverLifetime;  // multiplies the start colour; empty: white
    std::vector<std::shared_ptr<Sprite>> sprites;     // empty: plain squares
    float sequenceCycles = 1;
    uint32_t randomSeed = 0;  // 0: a different sequence for every emitter

    void Play();
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return m_playing; }
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);

    // The picture sequence: SetSprite grows the list when needed.
    void SetSprite(int index, std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> GetSprite(int index) const;

    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // Advances by `dt` seconds (LateUpdate does this with the frame's scaled time).
    void Simulate(float dt);

    // Curves at a point of life (0..1).
    float SizeAt(float life) const;
    Color ColorAt(float life) const;

    void Awake() override;
    void LateUpdate() override;
    vec3 SortPosition() const override;
    void Draw(RenderContext& context) override;

private:
    void Spawn(int count);
    float Uniform(float a, float b);
    std::vector<Particle> m_particles;
    std::minstd_rand m_random;
    bool m_seeded = false;
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0;
    float m_pending = 0;  // fraction of a particle owed by the rate
};
