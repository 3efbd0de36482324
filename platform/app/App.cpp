#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>

#include "platform/app/AppPaths.h"
#include "platform/app/BackButtons.h"
#include "platform/app/Backend.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptDump.h"
#include "platform/app/ScriptRunner.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonReadAhead.h"
#include "platform/content/SceneFile.h"
#include "platform/content/TextTable.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/sdk/FrameQueue.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/HapticsBackend.h"
#include "platform/sdk/SdkEvents.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {
// Longer than the splash, so the pages it readies stay until they show.
constexpr double kUnusedTextureSeconds = 4;

ScriptContext::Host HostOf(App& app) {
    ScriptContext::Host host;
    host.screenshot = [&app](const fs::path& file) { app.RequestScreenshot(file); };
    host.quit = [&app](int code) { app.RequestQuit(code); };
    return host;
}
}  // namespace

App::App(AppOptions options) : m_options(std::move(options)) {}

App::~App() {
    JsonReadAhead::Stop();
    ScriptDump::RemoveField("frame");
    // Scene objects hold GPU resources and sounds: they go before the context and the device.
    m_script.reset();
    m_world.reset();
    Prefs::Install(nullptr);
    m_store.reset();
    m_backend.reset();
}

int App::Main(const std::vector<std::string>& args) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), AppOptions::Usage());
        return kUsage;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return kOk;
    }
    return RunProcess(std::move(options));
}

void App::RequestScreenshot(fs::path file) {
    m_screenshots.push_back(std::move(file));
}

void App::RequestQuit(int exitCode) {
    m_quit = true;
    m_exitCode = exitCode;
}

bool App::Start() {
    m_world = std::make_unique<World>();
    Application::targetFrameRate = 60;
    Random::InitState(m_options.seed ? *m_options.seed : std::random_device{}());
    SetClock();
    // Saves first: a scene's Awake may read them.
    if (!OpenSaves()) return false;
    InstallFrameServices();
    const fs::path content = ContentFolder();
    ReadSceneAhead(content);
    if (!OpenWindow()) return false;
    const fs::path cooked = AppPaths::CookedFolder();
    AssetDatabase::Of(*m_world).SetRoots(content, cooked);
    Font::SetDefaultSearchFolder(cooked);
    // The player's choice, else the system's language; the command line's for a look at one.
    Texts::UseStartLanguage(m_options.language.empty() ? Prefs::GetString(TextTable::kChoiceKey)
                                                       : m_options.language);
    InstallServices();
    ScriptDump::AddField("frame", [this] { return FrameFigures(); });
    const bool loaded = LoadStartScene();
    JsonReadAhead::Stop();
    return loaded && StartScript();
}

bool App::OpenSaves() {
    m_saveFolder = AppPaths::SaveFolder(m_options.saveDir);
    std::error_code ec;
    fs::create_directories(m_saveFolder, ec);
    if (ec) Log::ErrorF("Failed to create save folder '{}': {}.", m_saveFolder.string(), ec.message());
    // Linked shaders are kept beside the saves: the next start links them without compiling.
    Shader::SetCacheFolder(m_saveFolder / "shader-cache");
    m_store = OpenStore();
    if (!m_store) return false;
    Prefs::Install(m_store.get());
    SdkEvents::Of(*m_world).UseSaveFolder(m_saveFolder);
    return true;
}

void App::SetClock() {
    std::string unused;
    if (!m_options.clock.empty()) {
        ScriptCommands::ApplyClock(m_options.clock, unused);
    } else if (m_options.headless || !m_options.script.empty() || m_options.autoplay) {
        WallClock::Stop();
    } else {
        WallClock::UseSystem();
    }
}

void App::InstallFrameServices() {
    // SDK callbacks and scene operations run from this queue; it must hook in before the loop.
    FrameQueue::Of(*m_world);
    Haptics::Of(*m_world).UseBackend(MakeHaptics());
}

fs::path App::ContentFolder() const {
    return m_options.contentDir.empty() ? AppPaths::ContentFolder() : fs::path(m_options.contentDir);
}

bool App::OpenWindow() {
    m_backend = MakeBackend();
    m_backend->SetAwayListener([this](bool away) { OnAway(away); });
    m_backend->SetBackListener([this] { FrameQueue::Of(*m_world).Post([] { BackButtons::Press(); }); });
    std::string error;
    if (!m_backend->Open(m_options.windowWidth, m_options.windowHeight, error)) {
        Log::ErrorF("Failed to open the window: {}. Try --headless.", error);
        return false;
    }
    if (!m_options.headless) AudioDevice::Of(*m_world).Open();
    SyncScreen();
    return true;
}

bool App::StartScript() {
    if (m_options.script.empty() && !m_options.autoplay) return true;
    std::string error;
    if (m_options.script.empty()) {
        // The game registers the command; a build without it says so by the script's message.
        std::string line = "autoplay";
        if (!m_options.autoplayReport.empty()) line += " \"" + m_options.autoplayReport + "\"";
        m_script = ScriptRunner::FromText("--autoplay", line + "\n", HostOf(*this), error);
    } else {
        m_script = ScriptRunner::Load(m_options.script, HostOf(*this), error);
    }
    if (!m_script) Log::Error(error);
    return m_script != nullptr;
}

WorldProjection App::MainCameraProjection() {
    WorldProjection projection;
    projection.screenToRay = [](vec2 pixel, vec3& origin, vec3& direction) {
        Camera* camera = Camera::main();
        if (!camera) return false;
        Ray ray = camera->ScreenPointToRay(vec3(pixel, 0));
        origin = ray.origin;
        direction = ray.direction;
        return true;
    };
    projection.worldToScreen = [](const vec3& world) {
        Camera* camera = Camera::main();
        return camera ? vec2(camera->WorldToScreenPoint(world)) : vec2(world);
    };
    return projection;
}

void App::InstallServices() {
    World& world = *m_world;
    RenderSystem::Install(world);
    PointerInput::Get();
    EventSystem& events = EventSystem::Get();
    events.SetWorldProjection(MainCameraProjection());
    UiSystem::Get();
}

bool App::LoadStartScene() {
    World& world = *m_world;
    const fs::path scenes = AssetDatabase::Of(world).contentDir() / "scenes";
    std::string name = m_options.scene;
    std::error_code ec;
    if (!fs::is_regular_file(scenes / (name + ".json"), ec)) {
        const std::string file = "scenes/" + name + ".json";
        if (m_options.sceneGiven) {
            Log::ErrorF("Failed to load scene '{}': there is no such file in '{}'.", file, scenes.string());
            return false;
        }
        // A build without the game's scene still opens, on the showcase or on nothing.
        const char* fallback = "Showcase";
        if (fs::is_regular_file(scenes / (std::string(fallback) + ".json"), ec)) {
            Log::ErrorF("Failed to load scene '{}': there is no such file; showing '{}' instead.", file,
                        fallback);
            name = fallback;
        } else {
            Log::ErrorF("Failed to load scene '{}': there is no such file; showing an empty scene.", file);
            world.CreateScene(name);
            return true;
        }
    }
    return SceneFile::Load(world, name) != nullptr;
}

void App::SyncScreen() {
    Screen::width = m_backend->drawableWidth();
    Screen::height = m_backend->drawableHeight();
    Screen::dpi = m_backend->dpi();
    PointerInput::SetScreenSize(Screen::width, Screen::height);
}

void App::WritePendingScreenshots() {
    if (m_screenshots.empty()) return;
    Screenshot shot = Screenshot::Capture(Screen::width, Screen::height);
    for (const fs::path& file : m_screenshots) {
        std::string why;
        if (!shot.WritePng(file, why)) {
            Log::ErrorF("Failed to write screenshot '{}': {}.", file.string(), why);
            RequestQuit(kFailed);
        }
    }
    m_screenshots.clear();
}

nlohmann::ordered_json App::FrameFigures() {
    FrameMeter::Figures f = m_meter.last();
    // Headless frames between screenshots send nothing: count what this one would.
    RenderSystem* render = RenderSystem::Find();
    if (!m_lastFrameSubmitted && render) {
        FrameStats now = render->Measure();
        f.drawCalls = now.drawCalls;
        f.quads = now.quads;
    }
    return FrameMeter::Json(f);
}

void App::Frame(float dt) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    SyncScreen();
    // Headless draws only the frames that a screenshot shows; with --stats the others are still
    // submitted, without GL calls, so that the figures are those of a drawn frame.
    const bool drawn = m_backend->DrawsEveryFrame() || !m_screenshots.empty();
    if (drawn) m_backend->PrepareDrawing();
    RenderSystem* render = RenderSystem::Find();
    if (render) {
        render->SetSkipping(!drawn && !m_options.stats);
        render->SetDryRun(!drawn && m_options.stats);
        // A still screen is left as it is; a screenshot always reads a frame that was just sent.
        render->SetReuseUnchanged(m_backend->KeepsLastFrame() && m_screenshots.empty());
        render->SetRedrawChangesOnly(m_backend->RedrawsChangesOnly());
        render->SetReadiesAhead(m_backend->DrawsEveryFrame());
    }
    m_lastFrameSubmitted = drawn || m_options.stats;
    m_backend->BeginFrame();
    const Clock::time_point start = Clock::now();
    m_world->Step(dt);
    const Clock::time_point end = Clock::now();
    const double submit = render ? render->submitSeconds() : 0;
    const double now = std::chrono::duration<double>(end.time_since_epoch()).count();
    // Pages of screens left a while ago go from GL memory (read again if those screens come back).
    if (drawn) Texture::ReleaseUnused(now, kUnusedTextureSeconds);
    WritePendingScreenshots();
    if (!render || !render->unchanged()) m_backend->Present();
    const Clock::time_point presented = Clock::now();
    m_meter.Add(std::chrono::duration<double>(end - start).count() - submit, submit,
                render ? render->stats() : FrameStats{}, drawn && render && !render->unchanged(),
                std::chrono::duration<double>(presented - begin).count());
    if (m_meter.Roll(now) && m_options.stats) Log::Debug(FrameMeter::Line(m_meter.last()));
    if (m_options.stats && drawn) LogStartMarks(presented);
    // Half a second of the same motion in place, with nothing scripted, is a screen left to idle.
    m_backend->SetScreenSteady(render && !m_script && render->steadyFrames() >= 30);
}

void App::LogStartMarks(std::chrono::steady_clock::time_point presented) {
    // On the monotonic clock, so that a benchmark can set them against its own start of the process.
    const double at = std::chrono::duration<double>(presented.time_since_epoch()).count();
    if (!m_markedFirstFrame) {
        m_markedFirstFrame = true;
        Log::DebugF("start: first frame presented at {:.6f}", at);
    }
    if (m_markedInput) return;
    const ScriptDump::Field screen = ScriptDump::Find("screen");
    if (!screen) return;
    const nlohmann::ordered_json shown = screen();
    if (!shown.is_string() || shown == "splash" || shown == "none") return;
    m_markedInput = true;
    Log::DebugF("start: {} takes input at {:.6f}", shown.get<std::string>(), at);
}

int App::Run() {
    if (!Start()) return kFailed;
    // A screenshot alone is of the first frame.
    m_timed = m_options.seconds.has_value() || (!m_options.screenshot.empty() && !m_script);
    return Loop();
}

bool App::RunScript(const std::string& name, const std::string& text, std::string& error) {
    m_scriptError.clear();
    // An automated page plays the same on any date, as a scripted desktop run does.
    if (m_options.clock.empty()) WallClock::Stop();
    m_script = ScriptRunner::FromText(name, text, HostOf(*this), error);
    if (!m_script) m_scriptError = error;
    return m_script != nullptr;
}

bool App::Tick() {
    if (m_quit) return false;
    if (!m_backend->PollEvents()) return false;
    if (!m_backend->Visible() || m_backend->away()) {
        m_backend->WaitForEvents();
        return true;
    }
    if (m_script) {
        ScriptRunner::Status status = m_script->BeforeFrame();
        if (status == ScriptRunner::Status::Failed) {
            Log::Error(m_script->error());
            m_scriptError = m_script->error();
            m_script.reset();
            // The command line's script ends the run; the page's leaves the game to the player.
            if (!m_options.script.empty()) {
                m_exitCode = kFailed;
                return false;
            }
        }
        if (status == ScriptRunner::Status::Finished) {
            m_script.reset();
            // A script that ends without quit leaves a window to the player; headless is done.
            if (m_options.headless && !m_timed) return false;
        }
    }
    if (m_quit) return false;
    // The frame that reaches the time limit is the one the screenshot shows.
    const float dt = m_backend->NextDelta();
    const double limit = m_options.seconds.value_or(0);
    const bool last = m_timed && Time::unscaledTime + dt >= limit - 1e-4;
    if (last && !m_options.screenshot.empty()) RequestScreenshot(m_options.screenshot);
    Frame(dt);
    return !last;
}

void App::OnAway(bool away) {
    // What a phone expects of a game put aside: time and sound stop, and what is saved is on disk.
    Log::DebugF("The game is {}.", away ? "away: paused and saved" : "back: resumed");
    if (AudioBackend* audio = AudioDevice::Of(*m_world).backendOrNull()) audio->SetPaused(away);
    if (m_store) m_store->Flush();
    SocialSdk::Of(*m_world).SetGameShown(!away);
}
