/*
 * Runs the engine for a test and turns stray error lines into test failures. The constructor hooks
 * an observer into the log and resets the shared storage and event bus; while frames are stepped,
 * the observer collects errors. Collected errors are judged only in CheckErrors, on ClearErrors or
 * at destruction, so an announcement may come after its error as long as neither has happened yet.
 */
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/time.h"
#include "engine/storage/storage.h"

namespace testing_support {
namespace {

// Lines the game writes on the error channel by design: diagnostics, not faults.
constexpr std::string_view kDiagnostics[] = {
    "| LEVEL UPDATED |",
    "LogEvent====",
    "ConstructionSaverManager Start ",
    "OnSaverReady ",
    " CALLBACK",
    "SAVE_COLORS",
    "OnButtonClicked ",
    "not saved",
    "Ivra",
    "Plus",
    "Minus",  // the boosters' offer counts
};

// Matches at the start of the line only, so a diagnostic's text further inside an error does not
// excuse it.
bool IsDiagnostic(std::string_view line) {
    for (std::string_view start : kDiagnostics)
        if (line.starts_with(start)) return true;
    return false;
}

}  // namespace

TestWorld::TestWorld() : engine_(engine::EngineConfig{BRICKHAUL_CONTENT_DIR, 1}) {
    engine::log::SetObserver(&TestWorld::Observe, this);
    engine::log::SetEnabled(false);
    engine::Storage::OpenInMemory();
    engine::EventBus::Instance().Cleanup();
}

TestWorld::~TestWorld() {
    // Unhooks first: engine_ is the first member and so is destroyed last, and an error logged
    // during its teardown would otherwise land in the destroyed errors_.
    engine::log::SetObserver(nullptr, nullptr);
    engine::log::SetEnabled(true);
    // Must precede the loop below, because it sets the seen flags.
    CheckErrors();
    for (const Expected& e : expected_)
        if (!e.seen) ADD_FAILURE() << "no error containing \"" << e.piece << "\" was logged";
}

void TestWorld::Observe(engine::log::Level level, std::string_view line, void* self) {
    if (level >= engine::log::Level::Error)
        static_cast<TestWorld*>(self)->errors_.emplace_back(line);
}

void TestWorld::ExpectError(std::string piece) {
    expected_.push_back({std::move(piece)});
}

void TestWorld::ClearErrors() {
    CheckErrors();
}

void TestWorld::CheckErrors() {
    for (const std::string& error : errors_) {
        bool announced = anyErrorExpected_ || IsDiagnostic(error);
        // Goes through all expectations without stopping at a match, so one error can satisfy
        // several of them.
        for (Expected& e : expected_)
            if (error.find(e.piece) != std::string::npos) announced = e.seen = true;
        if (!announced) ADD_FAILURE() << "unexpected error in the log: " << error;
    }
    errors_.clear();
}

void TestWorld::LoadText(const std::string& json) {
    const std::string error = engine::LoadSceneText(Scene(), json, "test scene");
    // ASSERT_EQ returns from this function only; the calling test carries on after a failed load.
    ASSERT_EQ(error, "") << error;
}

std::string TestWorld::Load(const std::string& nameOrPath) {
    return engine_.LoadSceneNow(nameOrPath);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Tick(kFrame);
}

void TestWorld::AdvanceGame(double seconds) {
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame. The loop ends only if game time advances.
    const double end = engine::Time::GameTime() + seconds - 1e-6;
    while (engine::Time::GameTime() < end) engine_.Tick(kFrame);
}

void TestWorld::AdvanceReal(double seconds) {
    const double end = engine::Time::RealTime() + seconds - 1e-6;
    while (engine::Time::RealTime() < end) engine_.Tick(kFrame);
}

}  // namespace testing_support
