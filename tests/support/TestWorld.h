#pragma once
// A headless world for tests: one active scene, the in-memory store, a seeded generator, the
// captured log and recorded analytics events; time advances in fixed 1/60 s frames.
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

class MemoryStore;

class TestWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit TestWorld(uint32_t seed = 1234);
    ~TestWorld();

    World& world() { return *m_world; }
    Scene& scene() { return *m_scene; }
    MemoryStore& store() { return *m_store; }

    // Advances by whole frames: round(seconds / kStep), at least one.
    void Step(float seconds = kStep);
    // Exactly n frames of `dt` seconds each.
    void Frames(int n, float dt = kStep);

private:
    std::unique_ptr<World> m_world;
    Scene* m_scene = nullptr;
    std::unique_ptr<MemoryStore> m_store;
};
