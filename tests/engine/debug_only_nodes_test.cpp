// Nodes marked "debugOnly" are built in debug builds only; release builds skip them unread.

#include <gtest/gtest.h>

#include "engine/reflect/scene_loader.h"
#include "engine/scene/scene.h"
#include "tests/support/test_world.h"

namespace {

// Panel carries no mark itself; it sits under the marked Tools, so looking it up shows whether the
// whole subtree was built.
constexpr const char* kScene = R"({"name": "t", "nodes": [
    {"name": "Game"},
    {"name": "Tools", "debugOnly": true, "children": [{"name": "Panel"}]}]})";

#ifndef NDEBUG
constexpr bool kDebug = true;
#else
constexpr bool kDebug = false;
#endif

TEST(DebugOnlyNodes, AreBuiltExactlyInDebugBuilds) {
    testing_support::TestWorld world;
    world.LoadText(kScene);
    EXPECT_NE(world.Scene().Find("Game"), nullptr);
    EXPECT_EQ(world.Scene().Find("Tools/Panel") != nullptr, kDebug);
}

// An unknown component type serves as the probe: a build that reads the node must complain about
// it, while one that skips the node never meets the name, so the message is present exactly when
// kDebug is true.
TEST(DebugOnlyNodes, ReleaseBuildsDoNotReadThem) {
    testing_support::TestWorld world;
    const std::string error = engine::LoadSceneText(world.Scene(), R"({"name": "t", "nodes": [
        {"name": "Tools", "debugOnly": true, "components": [{"type": "NoSuchTool"}]}]})",
                                                    "test");
    EXPECT_EQ(error.find("unknown component 'NoSuchTool'") != std::string::npos, kDebug) << error;
}

// kDebug plays no part here: a mark of the wrong type, a string in this case, is an error in both
// kinds of build.
TEST(DebugOnlyNodes, TheMarkMustBeTrueOrFalse) {
    testing_support::TestWorld world;
    const std::string error = engine::LoadSceneText(
        world.Scene(), R"({"name": "t", "nodes": [{"name": "Tools", "debugOnly": "yes"}]})",
        "test");
    EXPECT_NE(error.find("object 'Tools'"), std::string::npos) << error;
    EXPECT_NE(error.find("\"debugOnly\" must be true or false"), std::string::npos) << error;
}

}  // namespace
