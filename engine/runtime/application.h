#pragma once
// Application-wide settings and facts: frame rate target, vertical sync, platform, language,
// identifier and where data lives.

#include <string>

namespace engine {

struct Application {
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1: as fast as the platform allows
    static bool VSync();
    static void SetVSync(bool on);
    static const std::string& Platform();
    // "Linux" unless set: tests (and ports) try the code of other platforms this way.
    static void SetPlatform(std::string platform);
    static const std::string& SystemLanguage();
    static void SetSystemLanguage(std::string language);
    static const std::string& Identifier();
    static const std::string& DataDirectory();
    static void SetDataDirectory(std::string directory);
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
};

}  // namespace engine
