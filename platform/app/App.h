#pragma once
// The game's executable: reads the command line, opens the save folder, the sound device and the
// window (or the headless surface), loads the scene and runs the frame loop until quit.
// One frame: backend events and script commands feed the pointer, then World::Step (input, pointer
// events, starts, updates, routines, tweens, late updates, destroys, drawing), then an asked-for
// screenshot is read back, then the frame is presented.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/FrameMeter.h"
#include "platform/input/EventSystem.h"

class Backend;
class HapticsBackend;
class ScriptRunner;
class KeyValueStore;
class World;

class App {
public:
    // Exit codes of the process.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;  // a scene, a script or a screenshot failed
    static constexpr int kUsage = 2;   // the command line did not parse

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Parses the arguments (without the program name) and runs; the process exit code.
    static int Main(const std::vector<std::string>& args);
    // World hit areas seen through the main camera, whichever it is this frame (the game's and
    // in-process test runs' pointer projection).
    static WorldProjection MainCameraProjection();
    int Run();

    World& world() { return *m_world; }
    Backend& backend() { return *m_backend; }
    const AppOptions& options() const { return m_options; }
    const std::filesystem::path& saveFolder() const { return m_saveFolder; }

    // Writes the frame drawn next as PNG, before it is presented. False at once when there is
    // no GL context to read from.
    void RequestScreenshot(std::filesystem::path file);
    // Ends the run after the current frame with that exit code.
    void RequestQuit(int exitCode);
    // Plays a script from text from the next frame on, in place of any still running (the
    // page's automation). False with `error` when a line is wrong.
    bool RunScript(const std::string& name, const std::string& text, std::string& error);
    bool scriptRunning() const { return m_script != nullptr; }
    // The failure of the last script, empty when it ran through.
    const std::string& scriptError() const { return m_scriptError; }

private:
    // The start, step by step; false ends the run.
    bool Start();
    bool OpenSaves();
    void SetClock();
    void InstallFrameServices();
    bool OpenWindow();
    void InstallServices();
    bool LoadStartScene();
    bool StartScript();
    std::filesystem::path ContentFolder() const;

    // What the desktop and the browser do differently, defined once for each (AppDesktop.cpp,
    // web/AppWeb.cpp); the shared start above calls only these.
    // Makes the app and runs it for the process (Main after the command line parsed).
    static int RunProcess(AppOptions options);
    // The saved state; null when another game holds it.
    std::unique_ptr<KeyValueStore> OpenStore();
    std::unique_ptr<HapticsBackend> MakeHaptics();
    // Starts parsing the start scene's files while the window opens, where there is a core for it.
    void ReadSceneAhead(const std::filesystem::path& content);
    std::unique_ptr<Backend> MakeBackend();
    // The frame loop after the start; the process exit code.
    int Loop();

    void SyncScreen();
    void Frame(float dt);
    // One pass of the frame loop; false when the run is over.
    bool Tick();
    // The backend's away listener: pauses, saves and tells the social stand-in.
    void OnAway(bool away);
    void WritePendingScreenshots();
    // The script dump's "frame" field.
    nlohmann::ordered_json FrameFigures();

    AppOptions m_options;
    std::filesystem::path m_saveFolder;
    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<World> m_world;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<ScriptRunner> m_script;
    std::vector<std::filesystem::path> m_screenshots;
    FrameMeter m_meter;
    // With --stats in a window: when the first frame was presented and the first screen past the
    // splash was up (the start as a player sees it), logged once each.
    void LogStartMarks(std::chrono::steady_clock::time_point presented);
    bool m_markedFirstFrame = false;
    bool m_markedInput = false;
    bool m_lastFrameSubmitted = false;  // the last frame's stats are real (drawn, or counted dry)
    std::string m_scriptError;
    bool m_timed = false;  // the run ends at a time limit
    bool m_quit = false;
    int m_exitCode = kOk;
};
