// The browser's side of the start: the page's IndexedDB save, its canvas, and frames called by the
// browser's animation frame.
#include <emscripten/emscripten.h>

#include "platform/app/App.h"
#include "platform/app/web/WebBackend.h"
#include "platform/app/web/WebHaptics.h"
#include "platform/app/web/WebPage.h"
#include "platform/app/web/WebStore.h"

int App::RunProcess(AppOptions options) {
    // The page's frames outlive main: the app stays until the page goes.
    return (new App(std::move(options)))->Run();
}

std::unique_ptr<KeyValueStore> App::OpenStore() {
    return std::make_unique<WebStore>();
}

std::unique_ptr<HapticsBackend> App::MakeHaptics() {
    return std::make_unique<WebHaptics>();
}

// The page has one thread for the game: the scene is read when it loads.
void App::ReadSceneAhead(const std::filesystem::path&) {}

std::unique_ptr<Backend> App::MakeBackend() {
    return std::make_unique<WebBackend>();
}

int App::Loop() {
    // The browser calls each frame from its animation frame; Run returns at once.
    WebPage::Serve(*this);
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->Tick(); }, this, 0, 0);
    return kOk;
}
