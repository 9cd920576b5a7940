#pragma once
// The harness every test uses: an engine with an in-memory progress store, scenes loaded from
// content files or built in code, fixed frames stepped at 60 Hz of real time, and the log's
// errors collected for checks. An error the test did not announce fails the test when the
// world ends, so a fault that only writes a log line is not missed.

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace testing_support {

class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::Engine& Engine() { return engine_; }
    engine::Scene& Scene() { return engine_.ActiveScene(); }

    // Loads scene text (JSON) into the active scene; fails the test on errors.
    void LoadText(const std::string& json);
    // Loads a scene by name or path through the engine; returns its errors.
    std::string Load(const std::string& nameOrPath);

    void Step(int frames = 1);
    // Steps frames until this much game or real time has passed.
    void AdvanceGame(double seconds);
    void AdvanceReal(double seconds);

    // Log lines at error level seen since construction (or the last ClearErrors).
    const std::vector<std::string>& Errors() const { return errors_; }
    // Forgets the errors seen so far; one nobody announced still fails the test.
    void ClearErrors();
    // The test causes an error containing `piece`; the test fails if none is logged.
    void ExpectError(std::string piece);
    // The test causes errors of its own and checks them through Errors().
    void ExpectErrors() { anyErrorExpected_ = true; }

private:
    static void Observe(engine::log::Level level, std::string_view line, void* self);
    // Fails the test for every error nobody announced and every announced one not seen.
    void CheckErrors();

    struct Expected {
        std::string piece;
        bool seen = false;
    };

    engine::Engine engine_;
    std::vector<std::string> errors_;
    std::vector<Expected> expected_;
    bool anyErrorExpected_ = false;
};

}  // namespace testing_support
