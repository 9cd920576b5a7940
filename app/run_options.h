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
    std::string inputScriptFile;
    bool autoplay = false;
    bool checkParts = false;  // the debug check that parts are conserved, logged as errors
    std::string language;     // empty: the stored choice, else the edition's Chinese
};

// Parses the command line; a failed result ends the run at once (help, errors), having printed
// why.
Result ParseCommandLine(int argc, char** argv, RunOptions& options);

// Runs the game; returns the process's exit code, having printed any error.
int Run(const RunOptions& options);

}  // namespace app
