// One frame of a scene full of components whose Update does nothing: the cost of the loop itself.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
class Idle : public Component {
public:
    void Update() override {}
};
}  // namespace

// The body is empty because Idle has no fields to register.
MAKEOVER_COMPONENT(Idle, Component) {}

namespace {

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    world.CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    // The count comes from Arg(5000), so the scene holds 5000 separate objects with one Idle each.
    for (int i = 0; i < count; ++i) GameObject::New("Idle")->AddComponent<Idle>();
    world.Step(1.0f / 60);  // starts everything
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(5000);

void BM_InstantiateSmallTree(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    world.CreateScene("Bench");
    GameObject* prefab = GameObject::New("Piece");
    // Three children with one Idle each sit under the prefab, so an Instantiate copies a tree of
    // four objects.
    for (int i = 0; i < 3; ++i) GameObject::New("Part", prefab->transform())->AddComponent<Idle>();
    for (auto _ : state) {
        GameObject* copy = Instantiate(prefab);
        // Destroy and the step are timed along with Instantiate; without them the copies would
        // pile up in the scene from one iteration to the next.
        Destroy(copy);
        world.Step(1.0f / 60);
    }
}
BENCHMARK(BM_InstantiateSmallTree);
}  // namespace
