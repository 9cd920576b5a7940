#pragma once
// The engine's log: an information and an error channel, a switch that silences both
// (the game turns output off at start-up), and an optional log file.

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error, Off };

struct Options {
    Level level = Level::Info;
    std::string file;  // empty: no log file
};

// An error, empty on success; a log file that cannot be opened leaves only standard error.
std::string Configure(const Options& options);
// The level the last Configure asked for (Info before any).
Level ConfiguredLevel();
// Whether log output is on at all; the game switches it off in the loader scene.
void SetEnabled(bool enabled);
bool IsEnabled();
bool ParseLevel(std::string_view text, Level& out);

void Write(Level level, std::string_view message);
// Whether a line at `level` would reach the output or an observer; the formatting helpers
// below skip the formatting (and its allocation) when it would not.
bool Wants(Level level);

// Observers see every line, even while output is off (tests read errors this way).
using Observer = void (*)(Level, std::string_view, void* user);
void SetObserver(Observer observer, void* user);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    if (Wants(Level::Debug)) Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    if (Wants(Level::Info)) Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    if (Wants(Level::Warn)) Write(Level::Warn, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    if (Wants(Level::Error)) Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::log
