// The desktop's side of the start: a SQLite save, an SDL window or the headless surface, and a
// loop that runs until quit.
#include <SDL2/SDL.h>

#include <system_error>

#include "platform/app/App.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/WindowBackend.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/JsonReadAhead.h"
#include "platform/core/World.h"
#include "platform/sdk/DesktopHaptics.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

int App::RunProcess(AppOptions options) {
    int code = kOk;
    {
        App app(std::move(options));
        code = app.Run();
    }
    SDL_Quit();
    return code;
}

std::unique_ptr<KeyValueStore> App::OpenStore() {
    auto store = std::make_unique<SqliteStore>(m_saveFolder);
    // Two games on one save would both play and both be paid: the second one stops here.
    if (store->InUse()) return nullptr;
    return store;
}

std::unique_ptr<HapticsBackend> App::MakeHaptics() {
    return std::make_unique<DesktopHaptics>();
}

void App::ReadSceneAhead(const fs::path& content) {
    std::error_code ec;
    if (const fs::path scene = content / "scenes" / (m_options.scene + ".json");
        fs::is_regular_file(scene, ec))
        JsonReadAhead::Start(content, scene);
}

std::unique_ptr<Backend> App::MakeBackend() {
    if (!m_options.headless) return std::make_unique<WindowBackend>();
    AudioDevice::Of(*m_world).UseSilent();
    return std::make_unique<HeadlessBackend>();
}

int App::Loop() {
    while (Tick()) {
    }
    // With a script and no time limit, the screenshot is of the frame after the script ends.
    if (!m_timed && !m_options.screenshot.empty() && m_exitCode == kOk) {
        RequestScreenshot(m_options.screenshot);
        Frame(m_backend->NextDelta());
    }
    return m_exitCode;
}
