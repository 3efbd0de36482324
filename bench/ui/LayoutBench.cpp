// The interface pass of the real game scene on a 540x960 screen, on the main menu and on the item
// types: what a frame's layout costs now that an unchanged canvas is left alone, beside laying every
// root canvas out in full as each frame used to.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/SaveKeys.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"
#include "ui/UIManager.h"

namespace {
// Brings the game scene up in a fixed state. The world member is constructed before the
// constructor body runs, so the settings below are made with it in place, and they come before the
// load.
struct Scene {
    TestWorld w;
    explicit Scene(bool itemTypes) {
        Log::SetEcho(false);
        Screen::width = 540;
        Screen::height = 960;
        PointerInput::SetScreenSize(540, 960);
        AudioDevice::Get().UseRecording();
        // Saved before the scene loads, so code that reads these keys while starting finds the
        // intro done and level 0.
        Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, 1);
        Prefs::SetInt(SaveKeys::CURRENT_LEVEL, 0);
        AssetDatabase::Of(w.world()).SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                                              std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
        SceneFile::Load(w.world(), "Game");
        // A few frames let the loaded scene start and settle before anything is pressed or
        // measured.
        w.Step(4);
        if (itemTypes) {
            // Reaches the item types through the button's own press, then steps the world so that
            // the screen change takes effect before timing.
            UIManager::Instance.Get()->m_MakeoverButton->Press();
            w.Step(2);
        }
    }
};

// Shared body of the four benchmarks: itemTypes chooses the screen and full chooses the layout
// path. The scene is built outside the loop, so loading is not timed.
void Layout(benchmark::State& state, bool itemTypes, bool full) {
    Scene s(itemTypes);
    UiSystem& ui = UiSystem::Get();
    const vec2 screen(540, 960);
    for (auto _ : state) {
        // The world is not stepped between iterations, so after the first call UpdateLayout meets
        // canvases that nothing here has changed.
        if (!full) {
            ui.UpdateLayout();
            continue;
        }
        // The root is fitted to the screen and refreshed before its rebuild, because the children
        // are laid out within the root's rectangle.
        for (Canvas* c : ui.RootCanvases()) {
            c->FitToScreen(screen);
            c->rectTransform()->Refresh();
            LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
        }
    }
}

void BM_MainMenuLayoutUnchanged(benchmark::State& state) {
    Layout(state, false, false);
}
void BM_MainMenuLayoutInFull(benchmark::State& state) {
    Layout(state, false, true);
}
void BM_ItemTypesLayoutUnchanged(benchmark::State& state) {
    Layout(state, true, false);
}
void BM_ItemTypesLayoutInFull(benchmark::State& state) {
    Layout(state, true, true);
}
}  // namespace

BENCHMARK(BM_MainMenuLayoutUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuLayoutInFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemTypesLayoutUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemTypesLayoutInFull)->Unit(benchmark::kMicrosecond);
