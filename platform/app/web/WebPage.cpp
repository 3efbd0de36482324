#include "platform/app/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/app/App.h"
#include "platform/app/BackButtons.h"
#include "platform/sdk/FrameQueue.h"

namespace {
App* g_app = nullptr;
std::string g_error;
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
    if (g_app) FrameQueue::Of(g_app->world()).Post([] { BackButtons::Press(); });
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
