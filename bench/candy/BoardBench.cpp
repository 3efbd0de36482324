// The candy board's algorithms on a 9x9 board of the real templates: the settle and refill after a
// cleared chain (falls, diagonal slides, new pieces) and the hint search. Only the call itself is
// timed; the board is brought back to rest between iterations.
#include <benchmark/benchmark.h>

#include "platform/core/Random.h"
#include "tests/candy/PuzzleFixture.h"

namespace {
constexpr int kSide = 9;

std::vector<DotType> Kinds(bool stones) {
    std::vector<DotType> kinds;
    for (int i = 0; i < kSide * kSide; ++i) {
        const bool stone = stones && (i == 20 || i == 42 || i == 60);
        kinds.push_back(stone ? DotType::STONE : static_cast<DotType>(1 + (i * 7 + i / kSide) % 6));
    }
    return kinds;
}

// A cleared chain of ten: up a column, along a row and across the middle.
void ClearChain(PuzzleFixture& f, int shift) {
    const int cells[][2] = {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 3}, {4, 4}, {5, 4}, {6, 5}, {7, 5}};
    for (const auto& c : cells) {
        Dazzlet::Dot* d = f.At(static_cast<uint8_t>((c[0] + shift) % kSide), static_cast<uint8_t>(c[1]));
        if (d && d->dotType() != DotType::STONE && d->dotType() != DotType::EMPTY) {
            d->SetDotType(DotType::EMPTY);
            ++f.grid->EmptyDotCount;
        }
    }
}

void SettleAndRefill(benchmark::State& state, bool stones) {
    Log::SetEcho(false);
    Random::InitState(1);
    PuzzleFixture f;
    f.Lay(f.Layout(kSide, kSide, Kinds(stones)));
    int shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearChain(f, shift++);
        state.ResumeTiming();
        f.grid->ReAlignAll();
        state.PauseTiming();
        for (int i = 0; i < 180; ++i) f.w.Step(1.0f / 60);  // every fall and spawn plays out
        state.ResumeTiming();
    }
}

void BM_SettleAndRefill9x9(benchmark::State& state) {
    SettleAndRefill(state, false);
}
void BM_SettleAndRefill9x9WithStones(benchmark::State& state) {
    SettleAndRefill(state, true);
}

void BM_Hint9x9(benchmark::State& state) {
    Log::SetEcho(false);
    Random::InitState(1);
    PuzzleFixture f;
    f.Lay(f.Layout(kSide, kSide, Kinds(true)));
    for (auto _ : state) benchmark::DoNotOptimize(f.grid->GetBiggestAdjacentDotsPos());
}
}  // namespace

BENCHMARK(BM_SettleAndRefill9x9)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_SettleAndRefill9x9WithStones)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_Hint9x9)->Unit(benchmark::kMicrosecond);
