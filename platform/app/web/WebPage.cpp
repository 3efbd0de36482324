#include "platform/app/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/app/App.h"
#include "platform/app/BackButtons.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/FrameQueue.h"
#include "platform/ui/Image.h"

namespace {
App* g_app = nullptr;
std::string g_error;
}  // namespace

extern "C" {
// tools/web/library.js
void makeover_audio_unlock();
void makeover_back_answered(int handled);
void makeover_page_started();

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

// The browser's back gesture (fromHistory 1) or Escape, handled in the coming frame; the page is
// told whether the game had a way back shown, so that a back gesture on the main menu leaves it.
EMSCRIPTEN_KEEPALIVE void makeover_back(int fromHistory) {
    if (!g_app) return;
    FrameQueue::Of(g_app->world()).Post([fromHistory] {
        const bool handled = BackButtons::Press();
        if (fromHistory) makeover_back_answered(handled ? 1 : 0);
    });
}

// How far the game's loading screen is, in [0, 1], or -1 while none is shown: the page's own bar
// stands over it until it is full, so that one display runs from the first byte to the menu.
EMSCRIPTEN_KEEPALIVE double makeover_loading_share() {
    GameObject* fill = GameObject::Find("Canvas/SplashScreen/Background/Bar/Fill");
    const Image* image = fill ? fill->GetComponent<Image>() : nullptr;
    return image ? image->fillAmount : -1;
}

EMSCRIPTEN_KEEPALIVE const char* makeover_script_error() {
    if (g_app && g_error.empty()) g_error = g_app->scriptError();
    return g_error.c_str();
}
}

void WebPage::Serve(App& app) {
    g_app = &app;
    makeover_audio_unlock();
    makeover_page_started();
}
