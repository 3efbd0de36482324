#include "platform/app/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/FrameQueue.h"
#include "platform/ui/Button.h"

namespace {
App* g_app = nullptr;
std::string g_error;

// The interface's buttons that take the player back (Close on a panel or the stream, Back on a
// puzzle, Home on the makeover screen), in that order; the back gesture presses the first shown.
constexpr const char* kBackButtons[] = {"Close", "PuzzleBackButton", "HomeButton"};

void PressBack() {
    const std::vector<Button*> buttons = FindObjectsOfType<Button>();
    for (const char* name : kBackButtons) {
        for (Button* button : buttons) {
            if (button->isActiveAndEnabled() && button->IsInteractable() &&
                button->gameObject()->name() == name) {
                button->Press();
                return;
            }
        }
    }
}
}  // namespace

extern "C" {
void makeover_audio_unlock();  // tools/web/library.js

// Starts a script; 1 when it parsed, else 0 and makeover_script_error() says why.
EMSCRIPTEN_KEEPALIVE int makeover_run_script(const char* text) {
    if (!g_app) return 0;
    g_error.clear();
    return g_app->RunScript("page", text ? text : "", g_error) ? 1 : 0;
}

// 1 while a script runs, 0 once it is done (see makeover_script_error).
EMSCRIPTEN_KEEPALIVE int makeover_script_running() {
    return g_app && g_app->scriptRunning() ? 1 : 0;
}

// The browser's back gesture or Escape, handled in the coming frame.
EMSCRIPTEN_KEEPALIVE void makeover_back() {
    if (g_app) FrameQueue::Of(g_app->world()).Post(PressBack);
}

EMSCRIPTEN_KEEPALIVE const char* makeover_script_error() {
    if (g_app && g_error.empty()) g_error = g_app->scriptError();
    return g_error.c_str();
}
}

void WebPage::Serve(App& app) {
    g_app = &app;
    makeover_audio_unlock();
}
