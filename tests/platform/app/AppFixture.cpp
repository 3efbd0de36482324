/*
 * Runs the app inside the test process and gives tests access to what it leaves behind. Each
 * fixture has its own randomly named save folder and switches log capture on for its lifetime.
 * Tests take the default options, adjust them and run, then look at the exit code, the captured
 * log or the saved values.
 */
#include "tests/platform/app/AppFixture.h"

#include <fstream>
#include <random>

#include "platform/app/App.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

// The fixture's click target: counts taps in the saved state, so a test sees them after the run.
class TapRecorder : public Component {
public:
    void Tapped() { Prefs::SetInt("taps", Prefs::GetInt("taps") + 1); }
};

MAKEOVER_COMPONENT(TapRecorder, Component) {
    type.Method("Tapped", &TapRecorder::Tapped);
}

AppRun::AppRun() {
    saveDir = fs::temp_directory_path() / ("app-test-" + std::to_string(std::random_device{}()));
    Log::SetCapture(true);
    Log::ClearCaptured();
}

AppRun::~AppRun() {
    std::error_code ec;
    // The error code version is used because a destructor must not throw, and the folder may never
    // have been created.
    fs::remove_all(saveDir, ec);
    Log::SetCapture(false);
}

AppOptions AppRun::Options() const {
    AppOptions o;
    o.headless = true;
    o.saveDir = saveDir.string();
    o.seed = 7;
    o.windowWidth = 200;
    o.windowHeight = 300;
    o.contentDir = MAKEOVER_SOURCE_DIR "/tests/platform/app/fixtures";
    o.scene = "AppFixture";
    o.sceneGiven = true;
    return o;
}

int AppRun::Run(const AppOptions& options) {
    App app(options);
    return app.Run();
}

int AppRun::RunScript(const std::string& script, AppOptions options) {
    // The script is written before the app starts, so the save folder may not exist yet.
    fs::create_directories(saveDir);
    options.script = (saveDir / "script.txt").string();
    std::ofstream(options.script) << script;
    return Run(options);
}

int AppRun::SavedInt(const std::string& key) const {
    SqliteStore store(saveDir);
    // A result of -1 means that the key was never saved.
    return store.GetInt(key, -1);
}

bool AppRun::LogHas(const std::string& text) const {
    return Log::Contains(text, LogLevel::Error);
}
