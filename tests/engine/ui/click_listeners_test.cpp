/*
 * Checks how a button's click event keeps its listeners: they are called in the order added, and
 * can be removed by object and method or by handle, even in the middle of a click. Each test adds
 * listeners to the button that SetUp finds, presses it by name and compares what was heard.
 * Everything heard goes into one global list, which SetUp clears so that tests do not see each
 * other's entries.
 */
#include <gtest/gtest.h>

#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

std::vector<std::string> gHeard;

class ClickCounter final : public engine::Component {
    ENGINE_COMPONENT(ClickCounter)
public:
    void Clicked() { gHeard.push_back(GetNode().Name()); }
};
ENGINE_REGISTER_COMPONENT(ClickCounter)

class ClickListenersTest : public ::testing::Test {
protected:
    void SetUp() override {
        gHeard.clear();
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "A", "components": [{"type": "ClickCounter"}]},
            {"name": "B", "components": [{"type": "ClickCounter"}]},
            {"name": "C", "components": [{"type": "Canvas"}], "children": [
              {"name": "Go", "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]}]}]})");
        button = engine::UiSystem::Current().Find<engine::Button>("Go");
        a = world.Scene().Find("A")->GetComponent<ClickCounter>();
        b = world.Scene().Find("B")->GetComponent<ClickCounter>();
    }
    void Click() { ASSERT_TRUE(engine::UiSystem::Current().PressButton("Go")); }

    testing_support::TestWorld world;
    engine::Button* button = nullptr;
    ClickCounter* a = nullptr;
    ClickCounter* b = nullptr;
};

TEST_F(ClickListenersTest, ListenersAreRemovedByTheirObjectAndOperationOrByTheirHandle) {
    button->OnClick().Add(a, &ClickCounter::Clicked);
    // A closure has no object and method to be found by, so the returned handle is the way to
    // remove it.
    const engine::ListenerHandle h = button->OnClick().Add([] { gHeard.push_back("closure"); });
    button->OnClick().Add(b, &ClickCounter::Clicked);
    Click();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"A", "closure", "B"})) << "in the order added";

    gHeard.clear();
    EXPECT_TRUE(button->OnClick().Remove(a, &ClickCounter::Clicked));
    EXPECT_FALSE(button->OnClick().Remove(a, &ClickCounter::Clicked)) << "already gone";
    EXPECT_TRUE(button->OnClick().Remove(h));
    Click();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"B"}));
}

TEST_F(ClickListenersTest, AListenerRemovedDuringAClickIsNotCalledAndADestroyedOneIsSkipped) {
    // Added first, so it runs before b's listener and removes it while the click is still being
    // delivered.
    button->OnClick().Add([this] { button->OnClick().Remove(b, &ClickCounter::Clicked); });
    button->OnClick().Add(b, &ClickCounter::Clicked);
    button->OnClick().Add(a, &ClickCounter::Clicked);
    world.Scene().Destroy(*world.Scene().Find("A"));
    // The frame has to end before the node and its component are really gone.
    world.Step();
    Click();
    EXPECT_TRUE(gHeard.empty());
}

}  // namespace
