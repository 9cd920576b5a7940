#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

// Shows a node from inside the services' own update, as a tween's completion callback does.
class Revealer final : public engine::Service {
public:
    int Order() const override { return -1000; }
    void Update(float /*dt*/) override {
        if (node) node->SetActive(true);
        node = nullptr;
    }
    engine::Node* node = nullptr;
};

// Ticks after the revealer, so it is still to come when the UI service is created.
class Counter final : public engine::Service {
public:
    void Update(float /*dt*/) override { ++updates; }
    int updates = 0;
};

TEST(CanvasRegistrationTest, ACanvasFirstShownFromAServiceUpdateJoinsTheUi) {
    testing_support::TestWorld world;
    world.ExpectError("cannot press 'Win/Next': its canvas is not shown");
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Win", "active": false, "components": [{"type": "Canvas"}], "children": [
          {"name": "Next", "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]}]}]})");
    ASSERT_EQ(engine::UiSystem::Find(), nullptr) << "no canvas has been shown yet";
    world.Engine().GetService<Revealer>().node = world.Scene().Find("Win");
    const int& updates = world.Engine().GetService<Counter>().updates;
    world.Step(2);  // creating the UI service mid-update must not disturb the services' loop
    EXPECT_EQ(updates, 2);
    ASSERT_NE(engine::UiSystem::Find(), nullptr);
    EXPECT_TRUE(engine::UiSystem::Current().PressButton("Next"));

    world.Scene().Find("Win")->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(engine::UiSystem::Current().RootCanvases().empty());
    EXPECT_FALSE(engine::UiSystem::Current().PressButton("Next"));
}

}  // namespace
