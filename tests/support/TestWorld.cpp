/*
 * Sets up the process-wide state a test relies on, log capture, random seed and Prefs store,
 * around one World that Step and Frames advance.
 */
#include "tests/support/TestWorld.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdk/SdkEvents.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

TestWorld::TestWorld(uint32_t seed) : m_store(std::make_unique<MemoryStore>()) {
    Log::SetCapture(true);
    Log::ClearCaptured();
    Random::InitState(seed);
    Prefs::Install(m_store.get());
    m_world = std::make_unique<World>();
    m_scene = &m_world->CreateScene("Test");
    // No test writes an analytics file; sound and haptics tests choose their backend themselves.
    SdkEvents::Of(*m_world).UseRecording();
}

TestWorld::~TestWorld() {
    // The world goes first, while its store is still installed. Prefs is then detached before
    // m_store is freed.
    m_world.reset();
    Prefs::Install(nullptr);
    Log::SetCapture(false);
    Log::ClearCaptured();
}

void TestWorld::Step(float seconds) {
    int frames = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
    Frames(frames);
}

void TestWorld::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) m_world->Step(dt);
}
