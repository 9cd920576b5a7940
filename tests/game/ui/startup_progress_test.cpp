/*
 * Checks a progress bar that closes half of its remaining gap per half-time, first in a running
 * splash scene, then through the load errors for shares and half-times it must refuse.
 */
#include "game/ui/startup_progress.h"

#include <gtest/gtest.h>

#include "engine/reflect/scene_loader.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "tests/support/test_world.h"

namespace {

// The loader's share of the splash screen's bar, as its scene sets it.
constexpr const char* kLoaderSplash = R"({"name": "t", "nodes": [{"name": "Logo",
    "prefab": "prefabs/channel/splash_logo.prefab.json",
    "overrides": {"Progress": {"StartupProgress": {"_from": 0.5, "_to": 0.95}}}}]})";

TEST(StartupProgress, TheBarMovesThroughItsScreensShareWithoutEverFinishingIt) {
    testing_support::TestWorld world;
    world.LoadText(kLoaderSplash);
    const auto fill = [&] {
        return world.Scene()
            .Find("Logo/Progress/Fill")
            ->GetComponent<engine::Image>()
            ->FillAmount();
    };
    world.Step();
    EXPECT_NEAR(fill(), 0.5f, 0.02f) << "it takes over where the login screen's share ended";
    // The gap of 0.45 halves to 0.225, so the bar reads 0.95 - 0.225 = 0.725; the tolerance
    // absorbs the frame already stepped.
    world.AdvanceReal(0.5);  // one half-time: half the share is left
    EXPECT_NEAR(fill(), 0.725f, 0.01f);
    float before = fill();
    // Ten seconds are twenty more halvings, which leave a gap of roughly 2e-7, still a few float
    // steps below 0.95.
    world.AdvanceReal(10);
    EXPECT_GT(fill(), before) << "a long wait still shows movement";
    EXPECT_LT(fill(), 0.95f) << "the bar never claims the game is ready";
}

TEST(StartupProgress, AShareOutsideTheBarIsRefusedAtLoad) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // The first pair lies inside 0 to 1 but runs backwards; it gets the same message as an end
    // beyond 1, and both errors name _from.
    const Case cases[] = {
        {R"("_from": 0.8, "_to": 0.3)", "field '_from': the share must lie within 0 to 1"},
        {R"("_to": 1.5)", "field '_from': the share must lie within 0 to 1"},
        {R"("_halfTime": 0)", "field '_halfTime': must be a positive number of seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        testing_support::TestWorld world;
        // Calls the loader directly, because TestWorld::LoadText would fail the test on the very
        // error wanted here.
        const std::string error = engine::LoadSceneText(
            world.Scene(),
            std::string(R"({"name": "t", "nodes": [{"name": "Bar", "components": [
                {"type": "Image"}, {"type": "StartupProgress", "_fill": "/Bar", )") +
                c.fields + "}]}]}",
            "splash.scene.json");
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
