// The merge board's resolution on a 9x9 board of the real templates: a piece dropped on an equal one
// (the selection events, the merge into the next tier, the stones beside it, the saved board). Only
// the drop is timed; the pair is put back and every tween played out between iterations.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tests/merge/MergePuzzleFixture.h"

namespace {
constexpr int kSide = 9;

std::vector<MergeType> Kinds() {
    const MergeType tiers[] = {MergeType::GLOVES, MergeType::CLEANER, MergeType::BROOM, MergeType::VACUME};
    std::vector<MergeType> kinds;
    for (int i = 0; i < kSide * kSide; ++i) {
        const int column = i % kSide, row = i / kSide;
        MergeType kind = i % 13 ? tiers[(column * 3 + row) % 4] : MergeType::EMPTY;
        if (row == 4 && (column == 3 || column == 5)) kind = MergeType::GLOVES;  // the pair
        if (row == 5 && column == 5) kind = MergeType::STONE;                    // broken by the merge
        kinds.push_back(kind);
    }
    return kinds;
}

void BM_MergeResolution9x9(benchmark::State& state) {
    Log::SetEcho(false);
    Random::InitState(1);
    MergePuzzleFixture f;
    f.w.Step();
    f.grid->InitLevel(*MergePuzzleFixture::Layout(kSide, kSide, Kinds()));
    f.w.Step(0.6f);
    f.manager->Restore_Input();
    for (auto _ : state) {
        f.DragCells(3, 4, 5, 4);
        state.PauseTiming();
        if (f.At(5, 4)->MergeType() != MergeType::CLEANER || f.At(3, 4)->MergeType() != MergeType::EMPTY) {
            state.SkipWithError("the pair did not merge");
            break;
        }
        f.w.Step(0.6f);
        f.At(3, 4)->SetMergeType(MergeType::GLOVES);
        f.At(5, 4)->SetMergeType(MergeType::GLOVES);
        f.At(5, 5)->SetMergeType(MergeType::STONE);
        f.manager->Restore_Input();
        state.ResumeTiming();
    }
}
}  // namespace

BENCHMARK(BM_MergeResolution9x9)->Unit(benchmark::kMicrosecond)->Iterations(300);
