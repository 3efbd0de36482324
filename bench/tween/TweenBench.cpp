// One tween step of a world with many running tweens: the cost the frame pays for animation.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// Endless yo-yo float tweens, so every iteration steps the same number of them.
void BM_StepFloatTweens(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    world.CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count));
    for (float& v : values) {
        Tweens::To(
            nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager& tweens = TweenManager::Current();
    Time::deltaTime = Time::unscaledDeltaTime = kFrame;
    tweens.Step();  // every tween starts
    for (auto _ : state) tweens.Step();
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_StepFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with transform moves of live objects, loop ends falling inside many of the steps.
void BM_StepTransformTweens(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    world.CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform* t = GameObject::New("Piece")->transform();
        MoveLocalTo(t, vec3(1, 2, 0), 0.2f + 0.0001f * static_cast<float>(i % 1000))
            .SetLoops(-1, LoopType::Yoyo)
            .OnStepComplete([] {});
    }
    TweenManager& tweens = TweenManager::Current();
    Time::deltaTime = Time::unscaledDeltaTime = kFrame;
    tweens.Step();
    for (auto _ : state) tweens.Step();
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_StepTransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
