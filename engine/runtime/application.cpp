/*
 * Holds the application settings in one process-wide object that the static accessors read and
 * write. Setters only store the value; acting on it, such as limiting the frame rate or leaving
 * the main loop, is up to the callers that read it. The state outlives any single engine, so
 * values stay until they are set again.
 */
#include "engine/runtime/application.h"

#include <cstdlib>

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    bool vsync = true;
    std::string platform = "Linux";
    std::string language = "English";
    std::string identifier = "com.brickhaul.game";
    std::string dataDirectory;
    bool headless = true;
    bool quit = false;
};

// Built on the first call, so LANG is read once and a later change of it has no effect.
AppState& State() {
    static AppState state = [] {
        AppState s;
        // LANG like "ru_RU.UTF-8" picks the system language; the game maps it to its tables.
        if (const char* lang = std::getenv("LANG")) {
            const std::string l = lang;
            // rfind with position 0 tests only the start of the string: "zh_CN.UTF-8" gives
            // ChineseSimplified, while "en_US.UTF-8" matches neither prefix and keeps English.
            if (l.rfind("zh", 0) == 0)
                s.language = "ChineseSimplified";
            else if (l.rfind("ru", 0) == 0)
                s.language = "Russian";
        }
        return s;
    }();
    return state;
}

}  // namespace

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
bool Application::VSync() {
    return State().vsync;
}
void Application::SetVSync(bool on) {
    State().vsync = on;
}
// The reference is to the stored string itself, so a later SetPlatform changes what it shows; copy
// it to keep the old value.
const std::string& Application::Platform() {
    return State().platform;
}
void Application::SetPlatform(std::string platform) {
    State().platform = std::move(platform);
}
const std::string& Application::SystemLanguage() {
    return State().language;
}
void Application::SetSystemLanguage(std::string language) {
    State().language = std::move(language);
}
const std::string& Application::Identifier() {
    return State().identifier;
}
const std::string& Application::DataDirectory() {
    return State().dataDirectory;
}
void Application::SetDataDirectory(std::string directory) {
    State().dataDirectory = std::move(directory);
}
bool Application::IsHeadless() {
    return State().headless;
}
void Application::SetHeadless(bool headless) {
    State().headless = headless;
}
// Only raises a flag, which stays up until ResetQuit.
void Application::Quit() {
    State().quit = true;
}
bool Application::QuitRequested() {
    return State().quit;
}
void Application::ResetQuit() {
    State().quit = false;
}

}  // namespace engine
