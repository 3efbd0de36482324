#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace {
// An emitter that does nothing until told: no rate, no bursts, fixed lifetime and speed.
ParticleSystem* Emitter(vec3 at = vec3(0)) {
    GameObject* g = GameObject::New("Fx");
    g->transform()->SetPosition(at);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->rateOverTime = 0;
    ps->startLifetime = {1, 1};
    ps->startSpeed = {0, 0};
    ps->randomSeed = 7;
    return ps;
}
}  // namespace

TEST(ParticleSystemTest, RateAndBurstsOverACycle) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool loop;
        float seconds;
        int expected;
    };
    const Case cases[] = {
        {"rate alone", 30, {}, false, 0.5f, 15},
        {"a burst at the start fires in the first frame", 0, {{0, 12}}, false, 1.0f / 60, 12},
        {"a later burst waits for its time", 0, {{0.5f, 5}}, false, 0.4f, 0},
        {"the cycle ends emission", 30, {{0.25f, 4}}, false, 1.5f, 30 + 4},
        {"a loop fires its bursts every cycle", 0, {{0, 3}}, true, 0.95f * 3, 9},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        ParticleSystem* ps = Emitter();
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->loop = c.loop;
        ps->duration = 1;
        ps->startLifetime = {100, 100};  // nothing dies within the test
        ps->Play();
        tw.Step(c.seconds);
        EXPECT_NEAR(ps->particleCount(), c.expected, 1) << c.what;
    }
}

TEST(ParticleSystemTest, PlayStopClearAndIsPlaying) {
    TestWorld tw;
    ParticleSystem* ps = Emitter();
    ps->bursts = {{0, 10}};
    ps->duration = 0.5f;
    ps->startLifetime = {0.3f, 0.3f};
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    tw.Step();
    EXPECT_EQ(ps->particleCount(), 10);
    tw.Step(0.4f);  // the particles have died, the cycle is still running
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    tw.Step(0.2f);
    EXPECT_FALSE(ps->IsPlaying());  // cycle over and nothing left

    ps->Play();  // a finished emitter starts again from the beginning
    tw.Step();
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Play();  // already playing: no restart, no second burst
    tw.Step();
    EXPECT_EQ(ps->particleCount(), 10);

    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->particleCount(), 10);  // in flight, they live out their lives
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    ps->maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST(ParticleSystemTest, MotionSpreadAndSimulationSpace) {
    TestWorld tw;
    ParticleSystem* ps = Emitter({1, 2, 0});
    ps->startSpeed = {3, 3};
    ps->direction = {1, 0, 0};
    ps->spread = 0;
    ps->gravity = {0, -10, 0};
    ps->Emit(1);
    ps->Simulate(0.5f);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 1.5f, 1e-4f);
    EXPECT_NEAR(p.position.y, 2 - 10 * 0.5f * 0.5f, 1e-4f);  // one explicit step of gravity

    // A 90° fan keeps every heading within 45° of the direction.
    ps->Clear();
    ps->spread = 90;
    ps->gravity = vec3(0);
    ps->Emit(200);
    for (const Particle& q : ps->particles()) {
        EXPECT_GE(q.velocity.x, 3 * std::cos(glm::radians(45.0f)) - 1e-3f);
        EXPECT_NEAR(q.velocity.z, 0, 1e-5f);
    }

    // World space: particles stay where they were born when the emitter moves; local: they follow.
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        ps->Clear();
        ps->spread = 0;
        ps->startSpeed = {0, 0};
        ps->simulationSpace = space;
        ps->transform()->SetPosition({1, 2, 0});
        ps->Emit(1);
        ps->transform()->SetPosition({5, 2, 0});
        vec3 world = space == ParticleSimulationSpace::World
                         ? ps->particles()[0].position
                         : ps->transform()->TransformPoint(ps->particles()[0].position);
        EXPECT_FLOAT_EQ(world.x, space == ParticleSimulationSpace::World ? 1 : 5);
    }
}

TEST(ParticleSystemTest, CurvesOverLifeAndTheReplaceableFirstPicture) {
    TestWorld tw;
    ParticleSystem* ps = Emitter();
    ps->sizeOverLifetime = {{0, 1}, {1, 0}};
    ps->colorOverLifetime = {{0, Color::White()}, {0.5f, Color::Red()}, {1, Color(1, 0, 0, 0)}};
    EXPECT_FLOAT_EQ(ps->SizeAt(0.25f), 0.75f);
    EXPECT_EQ(ps->ColorAt(0.5f), Color::Red());
    EXPECT_FLOAT_EQ(ps->ColorAt(0.75f).a, 0.5f);
    EXPECT_FLOAT_EQ(ps->ColorAt(2).a, 0);  // held after the last key

    auto picture = [] { return Sprite::Create(Texture::FromPixels(1, 1, {255, 255, 255, 255})); };
    auto a = picture(), b = picture(), c = picture();
    ps->sprites = {a, b};
    ps->SetSprite(0, c);
    EXPECT_EQ(ps->GetSprite(0), c);
    EXPECT_EQ(ps->GetSprite(1), b);
    EXPECT_EQ(ps->GetSprite(2), nullptr);
    ps->SetSprite(3, a);  // grows the sequence
    EXPECT_EQ(ps->sprites.size(), 4u);
}
