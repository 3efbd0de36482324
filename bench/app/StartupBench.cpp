// Startup to the first frame on screen: the game (save folder, sound, window, assets, the Game scene,
// one full frame) against a bare SDL2 program that only opens the same window and GLES 3.0 context
// and clears it once. Headless always; in a window when a display is there (DISPLAY, e.g. Xvfb :99).
// The ratio is the game's time over the bare program's for the same backend.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/app/App.h"
#include "platform/app/WindowBackend.h"
#include "platform/core/Log.h"

namespace {
using Clock = std::chrono::steady_clock;

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Opens the window and context, clears, shows it; returns the seconds that took, then closes.
double BareSdl(bool headless) {
    auto t0 = Clock::now();
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    Uint32 flags =
        SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Window* w = SDL_CreateWindow(WindowBackend::kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     540, 960, flags);
    SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
    if (c) {
        if (!headless) SDL_GL_SetSwapInterval(1);
        glClearColor(1, 0.9f, 0.95f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(w);
        glFinish();
    }
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (c) SDL_GL_DeleteContext(c);
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return c ? seconds : -1;
}

double GameFirstFrame(bool headless) {
    AppOptions o;
    o.headless = headless;
    o.saveDir = (std::filesystem::temp_directory_path() / "makeover-startup-bench").string();
    o.seed = 1;
    o.seconds = 0;  // one frame, then the loop ends
    auto t0 = Clock::now();
    auto app = std::make_unique<App>(o);
    int code = app->Run();
    glFinish();
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    app.reset();
    return code == App::kOk ? seconds : -1;
}

void Measure(benchmark::State& state, double (*run)(bool), bool headless) {
    if (!headless && !HaveDisplay()) {
        state.SkipWithError("no display (set DISPLAY, e.g. Xvfb :99)");
        return;
    }
    Log::SetEcho(false);
    for (auto _ : state) {
        double s = run(headless);
        if (s < 0) {
            state.SkipWithError("startup failed");
            break;
        }
        state.SetIterationTime(s);
    }
    Log::SetEcho(true);
}

void BM_BareSdlHeadless(benchmark::State& s) {
    Measure(s, BareSdl, true);
}
void BM_GameHeadless(benchmark::State& s) {
    Measure(s, GameFirstFrame, true);
}
void BM_BareSdlWindow(benchmark::State& s) {
    Measure(s, BareSdl, false);
}
void BM_GameWindow(benchmark::State& s) {
    Measure(s, GameFirstFrame, false);
}
}  // namespace

BENCHMARK(BM_BareSdlHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareSdlWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
