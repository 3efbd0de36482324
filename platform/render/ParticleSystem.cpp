/*
 * Spawns, moves, ages and draws the particles of one emitter. LateUpdate hands the frame's time to
 * Simulate, which first advances the particles in flight and drops the dead, then walks the
 * emission cycle and has Spawn add new ones; Draw makes a camera-facing quad of each visible
 * particle. Positions and velocities are stored in the chosen simulation space, so Spawn and Draw
 * both branch on simulationSpace. Emission and life are tracked apart: m_emitting ends with the
 * cycle, while m_playing lasts until the last particle is gone.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Motion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"

MAKEOVER_ENUM(ParticleSimulationSpace, {"Local", ParticleSimulationSpace::Local},
              {"World", ParticleSimulationSpace::World});

MAKEOVER_RECORD(ParticleBurst) {
    type.Field("time", &ParticleBurst::time);
    type.Field("count", &ParticleBurst::count);
}
MAKEOVER_RECORD(ParticleFloatKey) {
    type.Field("time", &ParticleFloatKey::time);
    type.Field("value", &ParticleFloatKey::value);
}
MAKEOVER_RECORD(ParticleColorKey) {
    type.Field("time", &ParticleColorKey::time);
    type.Field("color", &ParticleColorKey::color);
}

MAKEOVER_COMPONENT(ParticleSystem, Renderer) {
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.Field("rateOverTime", &ParticleSystem::rateOverTime);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("direction", &ParticleSystem::direction);
    type.Field("spread", &ParticleSystem::spread);
    type.Field("radius", &ParticleSystem::radius);
    type.Field("gravity", &ParticleSystem::gravity);
    type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    type.Field("sprites", &ParticleSystem::sprites);
    type.Field("sequenceCycles", &ParticleSystem::sequenceCycles);
    type.Field("randomSeed", &ParticleSystem::randomSeed);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Clear", &ParticleSystem::Clear);
}

namespace {
// Shared by the emitters whose randomSeed is 0; each takes the next number at its first random
// draw, so their seeds depend on who draws first.
uint32_t g_nextSeed = 1;

// Linear between keys sorted by time; flat before the first and after the last.
template <class Key, class Value, class Get>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    // With keys (0, 1) and (1, 0), t = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75. Two keys at the same
    // time make a step: t exactly there takes the first key's value, anything later starts from
    // the second.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}
}  // namespace

float ParticleSystem::SizeAt(float life) const {
    return Evaluate(sizeOverLifetime, life, 1.0f, [](const ParticleFloatKey& k) { return k.value; });
}

Color ParticleSystem::ColorAt(float life) const {
    return Evaluate(colorOverLifetime, life, Color::White(),
                    [](const ParticleColorKey& k) { return k.color; });
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Still true after a non-looping cycle has ended while its particles live, so a restart in
    // that span does nothing. After Stop it does restart, and particles left in flight stay.
    if (m_playing) return;
    m_playing = true;
    m_emitting = true;
    m_time = 0;
    m_pending = 0;
}

// Simulate doesn't look at m_playing before moving particles, so those left behind go on ageing
// although IsPlaying is already false.
void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::SetSprite(int index, std::shared_ptr<Sprite> sprite) {
    if (index < 0) return;
    // Entries skipped over by growing are null; Draw shows the first picture in their place.
    if (static_cast<size_t>(index) >= sprites.size()) sprites.resize(static_cast<size_t>(index) + 1);
    sprites[static_cast<size_t>(index)] = std::move(sprite);
}

std::shared_ptr<Sprite> ParticleSystem::GetSprite(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return nullptr;
    return sprites[static_cast<size_t>(index)];
}

float ParticleSystem::Uniform(float a, float b) {
    // Seeded at the first draw rather than in Awake, so a randomSeed set before then counts and a
    // later change has no effect. Play doesn't reseed: a replay continues the sequence.
    if (!m_seeded) {
        m_random.seed(randomSeed ? randomSeed : g_nextSeed++);
        m_seeded = true;
    }
    float u = static_cast<float>(m_random() - std::minstd_rand::min()) /
              static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return a + (b - a) * u;
}

// Leaves the playing state alone: on an emitter never played, particles fly while IsPlaying stays
// false.
void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    // What exceeds the room left is dropped, not owed: with maxParticles 1000 and 990 alive, at
    // most 10 are added.
    count = std::min(Motion::Particles(count), maxParticles - particleCount());
    if (count <= 0) return;
    bool world = simulationSpace == ParticleSimulationSpace::World;
    Transform* t = transform();
    // A zero direction can't be normalized, so it falls back to up.
    vec3 heading = glm::length(direction) > 1e-6f ? glm::normalize(direction) : vec3(0, 1, 0);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // A fan in the x-y plane around the heading.
        float turn = Uniform(-0.5f, 0.5f) * spread * Math::Deg2Rad;
        vec3 dir = glm::angleAxis(turn, vec3(0, 0, 1)) * heading;
        float angle = Uniform(0, 2 * glm::pi<float>());
        // The square root spreads points evenly over the circle's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area. Without it they would crowd the
        // centre.
        float r = radius * std::sqrt(Uniform(0, 1));
        vec3 local(std::cos(angle) * r, std::sin(angle) * r, 0);
        float speed = Uniform(startSpeed.x, startSpeed.y);
        if (world) {
            p.position = t->TransformPoint(local);
            // Only the rotation is applied, so the object's scale doesn't change the speed.
            p.velocity = t->rotation() * dir * speed;
        } else {
            p.position = local;
            p.velocity = dir * speed;
        }
        // Draw divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(1e-3f, Uniform(startLifetime.x, startLifetime.y));
        p.size = Uniform(startSize.x, startSize.y);
        m_particles.push_back(p);
    }
}

// Existing particles move before new ones are spawned, so a newborn keeps age 0 and its start
// position until the next call, however long this step was.
void ParticleSystem::Simulate(float dt) {
    if (dt > 0) {
        for (Particle& p : m_particles) {
            p.age += dt;
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    if (m_emitting && dt > 0) {
        // Walks the step cycle by cycle so a long step fires every burst on the way.
        float cycle = std::max(duration, 1e-3f);
        float left = dt;
        while (left > 0 && m_emitting) {
            // A step stops at the cycle's end: with duration 1, m_time 0.9 and dt 0.3, a looping
            // emitter takes 0.1, wraps to 0, then takes 0.2.
            float step = std::min(left, cycle - m_time);
            float end = m_time + step;
            // The fraction carries over between steps: at rate 10 and steps of 0.016 s each adds
            // 0.16, so the seventh reaches 1.12, spawns one and keeps 0.12.
            m_pending += rateOverTime * step;
            int count = static_cast<int>(m_pending);
            m_pending -= static_cast<float>(count);
            for (const ParticleBurst& b : bursts) {
                // The start is included and the end excluded, so a burst on the border of two
                // steps fires once, and one at time 0 fires at the start of each cycle.
                if (b.time >= m_time && b.time < end) count += b.count;
            }
            Spawn(count);
            left -= step;
            m_time = end;
            if (m_time >= cycle) {
                if (loop) {
                    m_time = 0;
                } else {
                    m_time = cycle;
                    m_emitting = false;
                }
            }
        }
    }
    // Outside the dt checks, so a finished emitter emptied by Clear stops playing even on a step
    // of zero.
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime);
}

vec3 ParticleSystem::SortPosition() const {
    // The whole system sorts against other renderers as one point, its object's position, wherever
    // its particles have flown.
    return transform()->position();
}

void ParticleSystem::Draw(RenderContext& context) {
    if (m_particles.empty()) return;
    bool world = simulationSpace == ParticleSimulationSpace::World;
    const Transform* t = transform();
    const Material* material = drawMaterial();
    size_t frames = sprites.size();
    // Quads are added in order of birth, oldest first; particles aren't sorted by depth among
    // themselves.
    for (const Particle& p : m_particles) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = startColor * ColorAt(life);
        if (c.a <= 0) continue;
        const Sprite* sprite = nullptr;
        if (frames > 0) {
            float steps = std::max(1.0f, sequenceCycles * static_cast<float>(frames));
            auto last = static_cast<size_t>(std::ceil(steps)) - 1;
            // With 4 pictures and 2 cycles there are 8 steps: life 0.6 gives step 4, picture 0
            // again. At life 1 the step would be 8 and wrap to the first picture; the cap at 7
            // holds the last.
            size_t frame = std::min(static_cast<size_t>(life * steps), last) % frames;
            // If the first picture is null too, the particle is drawn as a plain square.
            sprite = sprites[frame] ? sprites[frame].get() : sprites[0].get();
        }
        float size = p.size * SizeAt(life);
        if (size <= 0) continue;
        // The picture's longer side is the particle's size.
        vec2 half(size * 0.5f);
        if (sprite && sprite->size.x > 0 && sprite->size.y > 0) {
            float aspect = sprite->size.x / sprite->size.y;
            if (aspect >= 1)
                half.y /= aspect;
            else
                half.x *= aspect;
        }
        // Local particles go through the object's current transform and so follow it; world ones
        // stay where they flew.
        vec3 centre = world ? p.position : t->TransformPoint(p.position);
        vec3 right = context.cameraRight * half.x, up = context.cameraUp * half.y;
        vec2 uv0 = sprite ? sprite->uvMin() : vec2(0, 1), uv1 = sprite ? sprite->uvMax() : vec2(1, 0);
        Texture* texture = sprite && sprite->texture ? sprite->texture.get() : &Texture::White();
        uint32_t packed = PackColor(c);
        // A trimmed picture's quad covers its region's part of the whole particle.
        const vec2 t0 = sprite ? sprite->trim.min() : vec2(0), t1 = sprite ? sprite->trim.max() : vec2(1);
        // Maps 0..1 across the whole particle to its corners: x = 0.25 gives 2 * 0.25 - 1 = -0.5,
        // halfway from the centre to the left edge.
        auto at = [&](float x, float y) { return centre + right * (2 * x - 1) + up * (2 * y - 1); };
        SpriteVertex* v = context.batch.AddQuads(texture, material, 1);
        v[0] = {at(t0.x, t0.y), {uv0.x, uv0.y}, packed, {t0.x, t0.y}};
        v[1] = {at(t0.x, t1.y), {uv0.x, uv1.y}, packed, {t0.x, t1.y}};
        v[2] = {at(t1.x, t1.y), {uv1.x, uv1.y}, packed, {t1.x, t1.y}};
        v[3] = {at(t1.x, t0.y), {uv1.x, uv0.y}, packed, {t1.x, t0.y}};
    }
}
