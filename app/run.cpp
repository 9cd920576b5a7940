#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/content_location.h"
#include "app/event_trace.h"
#include "app/output_file.h"
#include "app/presentation.h"
#include "app/run_options.h"
#include "app/save_watch.h"
#include "app/state_dump.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/input/input_script.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/runtime/build_list.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/storage/storage.h"
#include "engine/ui/input_script_player.h"
#include "game/autoplay/pilot.h"
#include "game/player/parts_check.h"
#include "game/ui/language_choice.h"
#include "game/ui/save_notice.h"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

Result CheckFlagCombinations(const RunOptions& options) {
    if (options.headless && !options.screenshotFile.empty())
        return Result::Error(
            "--screenshot renders offscreen and cannot be combined with --headless",
            Result::kUsage);
    if (options.guided && options.autoplay)
        return Result::Error("--guided and --autoplay are two pilots; give one", Result::kUsage);
    if (!options.screenshotFile.empty() && !options.seconds)
        return Result::Error(
            "--screenshot needs --seconds: an offscreen run has no window to close",
            Result::kUsage);
    if (options.headless && options.offscreen)
        return Result::Error("--offscreen renders and cannot be combined with --headless",
                             Result::kUsage);
    if (options.offscreen && !options.seconds)
        return Result::Error("--offscreen needs --seconds: an offscreen run has no window to close",
                             Result::kUsage);
    if (options.headless && !options.frameReportFile.empty())
        return Result::Error(
            "--frame-report times rendered frames and cannot be combined with --headless",
            Result::kUsage);
    return {};
}

Result CheckOutputFiles(const RunOptions& options) {
    const std::pair<const std::string&, const char*> outputs[] = {
        {options.logFile, "log file"},
        {options.dumpStateFile, "state dump"},
        {options.traceEventsFile, "event trace"},
        {options.screenshotFile, "screenshot"},
        {options.frameReportFile, "frame report"},
    };
    for (const auto& [path, what] : outputs)
        if (!path.empty())
            if (Result r = CheckWritableFile(path, what); !r.Ok()) return r;
    return {};
}

Result LoadScript(const RunOptions& options, engine::InputScript& script) {
    std::string errors;
    if (!options.inputScriptFile.empty() &&
        !engine::LoadInputScript(options.inputScriptFile, script, errors))
        return Result::Error(errors, Result::kUsage);
    return {};
}

Result PrepareDataDirectory(const RunOptions& options, std::string& directory) {
    directory = options.dataDirectory.empty() ? engine::Storage::DefaultDataDirectory()
                                              : options.dataDirectory;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec)
        return Result::Error("cannot create the data directory '" + directory +
                             "': " + ec.message());
    return {};
}

// The progress store, open for as long as this lives: every way out of a run closes it, after
// the engine (whose components may still save) is gone. A second game on the same data
// directory is refused: their writes would interleave and progress would go backwards. The
// lock is the kernel's, so it goes with the process however that ends.
class OpenStorage {
public:
    Result Open(const std::string& dataDirectory) {
        const std::string lockPath =
            (std::filesystem::path(dataDirectory) / "progress.lock").string();
        lock_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lock_ < 0)
            return Result::Error("cannot create the lock file '" + lockPath +
                                 "': " + std::strerror(errno));
        if (::flock(lock_, LOCK_EX | LOCK_NB) != 0)
            return Result::Error("another game is running on the data directory '" + dataDirectory +
                                 "'; close it first");
        if (!engine::Storage::Open((std::filesystem::path(dataDirectory) / "progress.db").string()))
            return Result::Error("cannot open the progress store in '" + dataDirectory + "'");
        open_ = true;
        return {};
    }
    ~OpenStorage() {
        if (open_) engine::Storage::Close();
        if (lock_ >= 0) ::close(lock_);
    }

private:
    bool open_ = false;
    int lock_ = -1;
};

// Runs frames until the requested game time has passed or the game asks to quit. A game that
// pauses time for good must still end, so real time is bounded too.
// A scene that fails to load during play ends the run too: what is left is an empty scene.
template <class Frame>
void RunFrames(const RunOptions& options, const engine::Engine& engine, SaveWatch& saves,
               Frame runFrame) {
    const double gameLimit = options.seconds.value_or(0);
    const double realLimit = gameLimit * 100.0 + 60.0;
    while (!engine::Application::QuitRequested() && engine.LoadFailure().empty()) {
        if (options.seconds && engine::Time::GameTime() >= gameLimit - 1e-9) break;
        if (options.seconds && engine::Time::RealTime() >= realLimit) {
            engine::log::Warn("game time stalled at {:.2f} s; ending the run",
                              engine::Time::GameTime());
            break;
        }
        runFrame();
        saves.Tick();
    }
}

// The engine's part of a run: the scenes, the frames, and what is written at the end.
Result RunEngine(const RunOptions& options, const std::string& content, Presentation* presentation,
                 engine::InputScript script, SaveWatch& saves) {
    engine::Engine engine({content, options.seed});
    // Nothing is heard: sounds are known by their lengths, not synthesised.
    if (options.headless) engine.GetService<engine::AudioSystem>().SetRendersSamples(false);
    if (presentation)
        if (Result r = Result::FromMessage(presentation->Attach(engine)); !r.Ok()) return r;
    std::vector<std::string> scenes;
    std::string error;
    if (!engine::ReadBuildList(content, scenes, error)) return Result::Error(error);
    engine.SetBuildScenes(std::move(scenes));
    if (options.guided)
        engine.AddService(typeid(game::Pilot), game::Pilot::Guided());
    else if (options.autoplay)
        engine.AddService(typeid(game::Pilot), std::make_unique<game::Pilot>());
    if (options.checkParts)
        engine.AddService(typeid(game::PartsCheck), std::make_unique<game::PartsCheck>());

    EventTrace trace;
    if (!options.traceEventsFile.empty() && !trace.Open(options.traceEventsFile))
        return Result::Error("cannot write the event trace '" + options.traceEventsFile + "'");

    if (Result r = Result::FromMessage(options.scene.empty() ? engine.LoadSceneNow(0)
                                                             : engine.LoadSceneNow(options.scene));
        !r.Ok())
        return r;
    // On screen whatever scene follows, as long as writes are refused.
    if (Result r = Result::FromMessage(game::AddSaveNotice(engine)); !r.Ok()) return r;
    if (!options.inputScriptFile.empty())
        engine.GetService<engine::InputScriptPlayer>().Play(std::move(script));

    Result outcome;
    if (presentation) {
        RunFrames(options, engine, saves, [&] {
            const float delta = presentation->BeginFrame();
            if (engine::Application::QuitRequested()) return;
            engine.Tick(delta);
            presentation->EndFrame();
        });
        if (!options.screenshotFile.empty())
            outcome = Result::FromMessage(presentation->WriteScreenshot(options.screenshotFile));
        if (!options.frameReportFile.empty())
            outcome.Also(
                Result::FromMessage(presentation->WriteFrameReport(options.frameReportFile)));
    } else {
        RunFrames(options, engine, saves, [&] { engine.Tick(kHeadlessFrame); });
    }
    outcome.Also(Result::FromMessage(engine.LoadFailure()));
    // A failed screenshot still leaves the state to look at.
    if (!options.dumpStateFile.empty()) outcome.Also(WriteStateDump(options.dumpStateFile));
    return outcome;
}

Result RunGame(const RunOptions& options) {
    if (Result r = CheckFlagCombinations(options); !r.Ok()) return r;
    if (Result r = CheckOutputFiles(options); !r.Ok()) return r;
    // A wrong script is refused before anything runs or is stored.
    engine::InputScript script;
    if (Result r = LoadScript(options, script); !r.Ok()) return r;

    engine::log::Options logOptions;
    engine::log::ParseLevel(options.logLevel, logOptions.level);
    logOptions.file = options.logFile;
    if (Result r = Result::FromMessage(engine::log::Configure(logOptions), Result::kUsage); !r.Ok())
        return r;

    const char* environment = std::getenv(kContentEnvironmentVariable);
    const ContentLocation located =
        LocateContent({options.contentDirectory, environment ? environment : "", ExecutablePath()});
    if (located.directory.empty()) {
        std::string message = "no content folder found; tried:";
        for (const std::string& tried : located.tried) message += "\n  " + tried;
        return Result::Error(message);
    }
    const std::string content = located.directory.string();

    std::string dataDirectory;
    if (Result r = PrepareDataDirectory(options, dataDirectory); !r.Ok()) return r;
    OpenStorage storage;
    if (Result r = storage.Open(dataDirectory); !r.Ok()) return r;

    // Stored like the settings pop-up's choice, before any scene sets up its texts.
    if (!options.language.empty())
        engine::Storage::Prefs().SetString(game::kLanguageKey, options.language);
    engine::Application::SetHeadless(options.headless);
    // A headless run lays its UI out on the screen an offscreen run would render: they play
    // out alike, and their UI rectangles are the same.
    if (options.headless)
        engine::Screen::SetSize(
            options.windowWidth > 0 ? options.windowWidth : engine::kPhoneScreen.width,
            options.windowHeight > 0 ? options.windowHeight : engine::kPhoneScreen.height);
    engine::Application::SetDataDirectory(dataDirectory);

    // The window outlives the engine, whose renderer draws into it.
    std::unique_ptr<Presentation> presentation;
    if (!options.headless) {
        std::string error;
        presentation = Presentation::Open(options, error);
        if (!presentation) return Result::Error(error);
    }
    // Checked once the engine is gone: its components may save as they are destroyed.
    SaveWatch saves;
    Result outcome = RunEngine(options, content, presentation.get(), std::move(script), saves);
    outcome.Also(saves.Finish());
    return outcome;
}

}  // namespace

int Run(const RunOptions& options) {
    return RunGame(options).Report();
}

}  // namespace app
