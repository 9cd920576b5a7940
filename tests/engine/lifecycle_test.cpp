#include <gtest/gtest.h>

#include "engine/reflect/component_registry.h"
#include "tests/support/test_world.h"

namespace {

std::vector<std::string> gLog;

// Writes every hook it receives into gLog as "<node>:<hook>".
class Recorder final : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    bool updateLogged = true;

protected:
    void Log(const char* hook) { gLog.push_back(GetNode().Name() + ":" + hook); }
    void OnCreate() override { Log("create"); }
    void OnEnable() override { Log("enable"); }
    void OnStart() override { Log("start"); }
    void OnUpdate() override {
        if (updateLogged) Log("update");
    }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }
};
ENGINE_REGISTER_COMPONENT(Recorder)

// Looks for a sibling in the active scene as it goes, as single instances found on first use do.
class SceneAsker final : public engine::Component {
    ENGINE_COMPONENT(SceneAsker)
protected:
    void OnDisable() override {
        const bool found = engine::Engine::Current().ActiveScene().Find("Other") != nullptr;
        gLog.push_back(GetNode().Name() + (found ? ":found" : ":alone"));
    }
};
ENGINE_REGISTER_COMPONENT(SceneAsker)

// Has the per-frame hooks through its base class only, and one of its own; on update it switches
// the Recorders of the nodes named in `toggles` on or off (a frame phase changing who runs next).
class FrameHookBase : public engine::Component {
    ENGINE_COMPONENT(FrameHookBase)
protected:
    void OnUpdate() override {
        gLog.push_back(GetNode().Name() + ":update");
        for (engine::Node* target : toggles)
            target->GetComponent<Recorder>()->SetEnabled(
                !target->GetComponent<Recorder>()->Enabled());
    }

public:
    std::vector<engine::Node*> toggles;
};
ENGINE_REGISTER_COMPONENT(FrameHookBase)

class LateHookChild final : public FrameHookBase {
    ENGINE_COMPONENT(LateHookChild)
protected:
    void OnLateUpdate() override { gLog.push_back(GetNode().Name() + ":late"); }
};
ENGINE_REGISTER_COMPONENT(LateHookChild)

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    std::vector<std::string> Take() { return std::exchange(gLog, {}); }
    testing_support::TestWorld world;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, EverythingLoadedIsCreatedBeforeAnythingStarts) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "B", "components": [{"type": "Recorder"}],
         "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]})");
    EXPECT_EQ(Take(),
              (Log{"A:create", "A:enable", "B:create", "B:enable", "C:create", "C:enable"}));
    world.Step();
    EXPECT_EQ(Take(), (Log{"A:start", "B:start", "C:start", "A:update", "B:update", "C:update"}));
}

TEST_F(LifecycleTest, InactiveNodesAreCreatedOnlyWhenFirstActivated) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "P", "active": false, "children": [
            {"name": "C", "components": [{"type": "Recorder"}]}]}]})");
    world.Step();
    EXPECT_EQ(Take(), Log{});
    world.Scene().Find("P")->SetActive(true);
    EXPECT_EQ(Take(), (Log{"C:create", "C:enable"}));
    world.Step();
    EXPECT_EQ(Take(), (Log{"C:start", "C:update"}));
    world.Scene().Find("P")->SetActive(false);
    world.Scene().Find("P")->SetActive(true);
    EXPECT_EQ(Take(), (Log{"C:disable", "C:enable"})) << "created and started only once";
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButStartsWhenFirstEnabled) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "A", "components": [{"type": "Recorder", "enabled": false}]}]})");
    world.Step(2);
    EXPECT_EQ(Take(), (Log{"A:create"}));
    world.Scene().Find("A")->GetComponent<Recorder>()->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Log{"A:enable", "A:start", "A:update"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndDisablesFirst) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "A", "components": [{"type": "Recorder"}],
         "children": [{"name": "B", "components": [{"type": "Recorder"}]}]}]})");
    world.Step();
    Take();
    engine::Weak<engine::Node> a = world.Scene().Find("A");
    world.Scene().Destroy(*a.Get());
    EXPECT_TRUE(a) << "still alive until the end of the frame";
    world.Step();
    EXPECT_EQ(Take(),
              (Log{"A:update", "B:update", "A:disable", "B:disable", "A:destroy", "B:destroy"}));
    EXPECT_FALSE(a);
    EXPECT_EQ(world.Scene().Find("A"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeStartsBeforeItsFirstUpdate) {
    world.LoadText(R"({"name": "t", "nodes": [{"name": "A"}]})");
    world.Step();
    world.Scene().Find("A")->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Log{"A:create", "A:enable"}));
    world.Step();
    EXPECT_EQ(Take(), (Log{"A:start", "A:update"}));
}

TEST_F(LifecycleTest, FrameHooksReachInheritedOverridesInRegistrationOrder) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Quiet"},
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "B", "components": [{"type": "LateHookChild"}]},
        {"name": "C", "components": [{"type": "Recorder"}]},
        {"name": "D", "components": [{"type": "Recorder", "enabled": false}]}]})");
    world.Step();
    Take();
    // B switches the started C off and the created-but-never-enabled D on as the phase runs:
    // C misses this update, D waits for its start.
    world.Scene().Find("B")->GetComponent<LateHookChild>()->toggles = {world.Scene().Find("C"),
                                                                       world.Scene().Find("D")};
    world.Step();
    EXPECT_EQ(Take(), (Log{"A:update", "B:update", "C:disable", "D:enable", "B:late"}));
    // Back on: C is started, so it runs in the same phase, after B.
    world.Step();
    EXPECT_EQ(Take(), (Log{"D:start", "A:update", "B:update", "C:enable", "D:disable", "C:update",
                           "B:late"}));
}

TEST_F(LifecycleTest, LookupsFindComponentsInParentsChildrenAndTheScene) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Root", "components": [{"type": "Recorder"}], "children": [
            {"name": "Mid", "children": [
                {"name": "Leaf", "active": false, "components": [{"type": "Recorder"}]}]}]}]})");
    engine::Node* mid = world.Scene().Find("Root/Mid");
    engine::Node* leaf = world.Scene().Find("Root/Mid/Leaf");
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(),
              world.Scene().Find("Root")->GetComponent<Recorder>());
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr) << "the leaf is inactive";
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), leaf->GetComponent<Recorder>());
    EXPECT_EQ(world.Scene().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(world.Scene().FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, ReparentingKeepsOrResetsTheWorldPose) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
        {"name": "C", "position": [1, 2, 3]}]})");
    engine::Node* p = world.Scene().Find("P");
    engine::Node* c = world.Scene().Find("C");
    c->SetParent(p, true);
    EXPECT_TRUE(engine::NearlyEqual(c->Position(), {1, 2, 3}));
    EXPECT_TRUE(engine::NearlyEqual(c->LossyScale(), {1, 1, 1}));
    c->SetParent(nullptr, true);
    c->SetParent(p, false);
    EXPECT_TRUE(engine::NearlyEqual(c->LocalPosition(), {1, 2, 3}));
    // Local (1, 2, 3), scaled by 2 and turned 90 degrees about y, then moved by (10, 0, 0).
    EXPECT_TRUE(engine::NearlyEqual(c->Position(), {16, 4, -2}));
}

// A scene torn down (by a load or by the engine's end) is still the active scene while its
// components are disabled, so one that asks for it on the way out does not reach freed memory.
TEST(SceneTeardown, ComponentsDisabledOnTheWayOutStillReachTheActiveScene) {
    gLog.clear();
    constexpr const char* kScene = R"({"name": "t", "nodes": [
        {"name": "Other"}, {"name": "Asker", "components": [{"type": "SceneAsker"}]}]})";
    {
        testing_support::TestWorld world;
        world.LoadText(kScene);
        world.Step();
    }
    // The last root goes first, so the asker sees the rest of the scene still standing.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Asker:found"}));
}

}  // namespace
