#pragma once
// Full-screen advertisements and payment sheets stop the game while they are up, as a phone
// pauses the app under them. Each holder pauses once; the time scale the game had comes back
// when the last holder lets go.

namespace game {

class DesktopGamePause {
public:
    DesktopGamePause() = default;
    ~DesktopGamePause() { Release(); }
    DesktopGamePause(const DesktopGamePause&) = delete;
    DesktopGamePause& operator=(const DesktopGamePause&) = delete;

    void Acquire();
    void Release();
    bool Held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace game
