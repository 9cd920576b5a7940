/*
 * Sends log lines to two spdlog loggers that share the same sinks: standard error and, if
 * requested, a file. One process-wide State holds the loggers, level, on/off switch and observer,
 * and the public functions other than ParseLevel work on it. Write hands a line to the observer
 * first and only then applies the switch and level. The loggers are built by Configure or, with
 * default options, by the first line that passes the filter.
 */
#include "engine/base/log.h"

#include "engine/base/fault_log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <memory>

namespace engine::log {
namespace {

struct State {
    std::shared_ptr<spdlog::logger> info;
    std::shared_ptr<spdlog::logger> error;
    Level level = Level::Info;
    bool enabled = true;
    Observer observer = nullptr;
    void* observerUser = nullptr;
};

State& GetState() {
    static State state;
    return state;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
        case Level::Off:
            return spdlog::level::off;
    }
    return spdlog::level::info;
}

std::string Build(const Options& options) {
    State& s = GetState();
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    std::string error;
    // The file sink opens its file on construction, so a failure throws before push_back runs and
    // the list keeps standard error alone. The true argument truncates an existing file.
    try {
        if (!options.file.empty())
            sinks.push_back(
                std::make_shared<spdlog::sinks::basic_file_sink_mt>(options.file, true));
    } catch (const spdlog::spdlog_ex& e) {
        error = "cannot write the log file '" + options.file + "': " + e.what();
    }
    s.info = std::make_shared<spdlog::logger>("info", sinks.begin(), sinks.end());
    s.error = std::make_shared<spdlog::logger>("error", sinks.begin(), sinks.end());
    for (auto* logger : {s.info.get(), s.error.get()}) {
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(ToSpd(options.level));
        // An error flushes the shared sinks, which also pushes out information lines still
        // buffered for the file.
        logger->flush_on(spdlog::level::err);
    }
    s.level = options.level;
    return error;
}

}  // namespace

std::string Configure(const Options& options) {
    return Build(options);
}

Level ConfiguredLevel() {
    return GetState().level;
}

void SetEnabled(bool enabled) {
    GetState().enabled = enabled;
}
bool IsEnabled() {
    return GetState().enabled;
}

bool ParseLevel(std::string_view text, Level& out) {
    if (text == "debug")
        out = Level::Debug;
    else if (text == "info")
        out = Level::Info;
    else if (text == "warn")
        out = Level::Warn;
    else if (text == "error")
        out = Level::Error;
    else if (text == "off")
        out = Level::Off;
    else
        return false;
    return true;
}

void SetObserver(Observer observer, void* user) {
    GetState().observer = observer;
    GetState().observerUser = user;
}

// An installed observer makes every level wanted, because Write calls it before filtering.
bool Wants(Level level) {
    const State& s = GetState();
    return s.observer || (s.enabled && level >= s.level && level != Level::Off);
}

void Write(Level level, std::string_view message) {
    State& s = GetState();
    if (s.observer) s.observer(level, message, s.observerUser);
    if (!s.enabled || level < s.level || level == Level::Off) return;
    if (!s.info) Build({});
    auto& logger = level >= Level::Error ? s.error : s.info;
    // The message is passed as an argument, so braces in it are not read as format fields.
    logger->log(ToSpd(level), "{}", message);
}

// Prints even when output is disabled or the level is Off. The normal path leaves the observer to
// Write, so a fault reaches it once on either path.
void WriteFault(std::string_view message) {
    State& s = GetState();
    if (s.enabled && Level::Error >= s.level && s.level != Level::Off) {
        Write(Level::Error, message);
        return;
    }
    if (s.observer) s.observer(Level::Error, message, s.observerUser);
    fmt::print(stderr, "[error] {}\n", message);
}

}  // namespace engine::log
