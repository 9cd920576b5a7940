/*
 * Counts pause holders for the whole process: the first one saves the time scale and sets it to 0,
 * the last one puts it back.
 */
#include "game/channel/desktop/desktop_game_pause.h"

#include <cstdint>

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace game {
namespace {

int gHolders = 0;
float gResumeScale = 1.0f;
std::uint64_t gEngine = 0;  // holders belong to one engine; a new one starts unpaused

}  // namespace

void DesktopGamePause::Acquire() {
    if (held_) return;
    held_ = true;
    if (const std::uint64_t engine = engine::Engine::Current().Generation(); engine != gEngine) {
        gEngine = engine;
        gHolders = 0;
    }
    // With a scale of 2, the first holder saves 2; a second must not save, or 0 would come back.
    if (gHolders++ == 0) {
        gResumeScale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    }
}

void DesktopGamePause::Release() {
    if (!held_) return;
    held_ = false;
    // A holder from an engine that is gone must not lower the count of the next.
    if (!engine::Engine::HasCurrent() || engine::Engine::Current().Generation() != gEngine) return;
    if (--gHolders == 0) engine::Time::SetTimeScale(gResumeScale);
}

}  // namespace game
