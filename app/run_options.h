#pragma once
// What the command line asks of one run of the game.

#include <cstdint>
#include <optional>
#include <string>

#include "app/result.h"

namespace app {

struct RunOptions {
    bool headless = false;
    std::optional<double> seconds;  // game seconds to run, then exit
    std::string dataDirectory;      // empty: the default data directory
    std::string contentDirectory;
    std::string logLevel = "info";
    std::string logFile;
    std::string dumpStateFile;
    std::string traceEventsFile;
    std::string scene;  // empty: build index 0
    std::uint64_t seed = 1;
    std::string screenshotFile;
    // Width and height in pixels of the window, the screenshot and a headless run's screen;
    // zero: a phone's 720 × 1280 (offscreen and headless), fitted to the display (a window).
    int windowWidth = 0;
    int windowHeight = 0;
    bool offscreen = false;       // render into an offscreen window (also with a screenshot)
    std::string frameReportFile;  // the time of every rendered frame
    std::string antiAliasing = "auto";
    float renderScale = 0;  // the world's size against the window's; 0: chosen by the GL
    std::string shadows = "auto";
    std::string inputScriptFile;
    bool autoplay = false;
    bool guided = false;      // the pilot as a new player who follows the guidance on screen
    bool checkParts = false;  // the debug check that parts are conserved, logged as errors
    std::string language;     // empty: the stored choice, else the edition's Chinese
};

// Parses the command line; a failed result ends the run at once (help, errors), having printed
// why.
Result ParseCommandLine(int argc, char** argv, RunOptions& options);

// Runs the game; returns the process's exit code, having printed any error.
int Run(const RunOptions& options);

}  // namespace app
