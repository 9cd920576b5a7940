#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/content_location.h"
#include "app/event_trace.h"
#include "app/presentation.h"
#include "app/run_options.h"
#include "app/state_dump.h"
#include "engine/base/log.h"
#include "engine/input/input_script.h"
#include "engine/runtime/application.h"
#include "engine/runtime/build_list.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/storage/storage.h"
#include "engine/ui/input_script_player.h"
#include "game/autoplay/pilot.h"
#include "game/ui/language_choice.h"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "brickhaul: %s\n", message.c_str());
    return code;
}

std::string ConflictingFlags(const RunOptions& options) {
    if (options.headless && !options.screenshotFile.empty())
        return "--screenshot renders offscreen and cannot be combined with --headless";
    if (!options.screenshotFile.empty() && !options.seconds)
        return "--screenshot needs --seconds: an offscreen run has no window to close";
    return {};
}

std::string PrepareDataDirectory(const RunOptions& options, std::string& directory) {
    directory = options.dataDirectory.empty() ? engine::Storage::DefaultDataDirectory()
                                              : options.dataDirectory;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return "cannot create the data directory '" + directory + "': " + ec.message();
    return {};
}

// Runs frames until the requested game time has passed or the game asks to quit. A game that
// pauses time for good must still end, so real time is bounded too.
template <class Frame>
void RunFrames(const RunOptions& options, Frame runFrame) {
    const double gameLimit = options.seconds.value_or(0);
    const double realLimit = gameLimit * 100.0 + 60.0;
    while (!engine::Application::QuitRequested()) {
        if (options.seconds && engine::Time::GameTime() >= gameLimit - 1e-9) break;
        if (options.seconds && engine::Time::RealTime() >= realLimit) {
            engine::log::Warn("game time stalled at {:.2f} s; ending the run",
                              engine::Time::GameTime());
            break;
        }
        runFrame();
    }
}

}  // namespace

int Run(const RunOptions& options) {
    if (const std::string conflict = ConflictingFlags(options); !conflict.empty())
        return Fail(conflict, 2);
    // A wrong script is refused before anything runs or is stored.
    engine::InputScript script;
    if (std::string errors; !options.inputScriptFile.empty() &&
                            !engine::LoadInputScript(options.inputScriptFile, script, errors))
        return Fail(errors, 2);

    engine::log::Options logOptions;
    engine::log::ParseLevel(options.logLevel, logOptions.level);
    logOptions.file = options.logFile;
    engine::log::Configure(logOptions);

    const char* environment = std::getenv(kContentEnvironmentVariable);
    const ContentLocation located =
        LocateContent({options.contentDirectory, environment ? environment : "", ExecutablePath()});
    if (located.directory.empty()) {
        std::string message = "no content folder found; tried:";
        for (const std::string& tried : located.tried) message += "\n  " + tried;
        return Fail(message);
    }
    const std::string content = located.directory.string();

    std::string dataDirectory;
    if (std::string error = PrepareDataDirectory(options, dataDirectory); !error.empty())
        return Fail(error);
    if (!engine::Storage::Open((std::filesystem::path(dataDirectory) / "progress.db").string()))
        return Fail("cannot open the progress store in '" + dataDirectory + "'");

    // Stored like the settings pop-up's choice, before any scene sets up its texts.
    if (!options.language.empty())
        engine::Storage::Prefs().SetString(game::kLanguageKey, options.language);
    engine::Application::SetHeadless(options.headless);
    engine::Application::SetDataDirectory(dataDirectory);

    // The window outlives the engine, whose renderer draws into it.
    std::unique_ptr<Presentation> presentation;
    if (!options.headless) {
        std::string error;
        presentation = Presentation::Open(options, error);
        if (!presentation) return Fail(error);
    }

    int exitCode = 0;
    {
        engine::Engine engine({content, options.seed});
        if (presentation)
            if (std::string error = presentation->Attach(engine); !error.empty())
                return Fail(error);
        std::vector<std::string> scenes;
        std::string error;
        if (!engine::ReadBuildList(content, scenes, error)) return Fail(error);
        engine.SetBuildScenes(std::move(scenes));
        if (options.autoplay)
            engine.AddService(typeid(game::Pilot), std::make_unique<game::Pilot>());

        EventTrace trace;
        if (!options.traceEventsFile.empty() && !trace.Open(options.traceEventsFile))
            return Fail("cannot write the event trace '" + options.traceEventsFile + "'");

        error = options.scene.empty() ? engine.LoadSceneNow(0) : engine.LoadSceneNow(options.scene);
        if (!error.empty()) return Fail(error);
        if (!options.inputScriptFile.empty())
            engine.GetService<engine::InputScriptPlayer>().Play(std::move(script));

        if (presentation) {
            RunFrames(options, [&] {
                const float delta = presentation->BeginFrame();
                if (engine::Application::QuitRequested()) return;
                engine.Tick(delta);
                presentation->EndFrame();
            });
            if (!options.screenshotFile.empty())
                if (error = presentation->WriteScreenshot(options.screenshotFile); !error.empty())
                    exitCode = Fail(error);
        } else {
            RunFrames(options, [&] { engine.Tick(kHeadlessFrame); });
        }

        if (!options.dumpStateFile.empty())
            if (error = WriteStateDump(options.dumpStateFile); !error.empty())
                exitCode = Fail(error);
    }
    engine::Storage::Close();
    return exitCode;
}

}  // namespace app
