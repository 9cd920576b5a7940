#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "tests/support/test_world.h"

namespace {

// A listener that records what it heard and can misbehave on purpose.
class Ear final : public engine::Component {
    ENGINE_COMPONENT(Ear)
public:
    std::vector<std::string> heard;
    std::string name;
    bool removeSelfOnHear = false;

    void OnPing() {
        heard.push_back(name + ":ping");
        if (removeSelfOnHear)
            engine::EventBus::Instance().RemoveListener("ping", this, &Ear::OnPing);
    }
    void OnId(int id) { heard.push_back(name + ":" + std::to_string(id)); }
    void OnPair(float a, float b) { heard.push_back(name + ":" + std::to_string(a + b)); }
    void OnFloat(float v) { heard.push_back(name + ":f" + std::to_string(v)); }
};
ENGINE_REGISTER_COMPONENT(Ear)

class EventBusTest : public ::testing::Test {
protected:
    Ear* MakeEar(std::string name) {
        Ear* ear = world.Scene().CreateNode(name)->AddComponent<Ear>();
        ear->name = std::move(name);
        return ear;
    }
    std::vector<std::string> Heard(std::initializer_list<Ear*> ears) {
        std::vector<std::string> all;
        for (Ear* e : ears) all.insert(all.end(), e->heard.begin(), e->heard.end());
        return all;
    }
    testing_support::TestWorld world;
    engine::EventBus& bus = engine::EventBus::Instance();
};

TEST_F(EventBusTest, DeliversInOrderOfAddingAndTwiceWhenAddedTwice) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    bus.AddListener("id", b, &Ear::OnId);
    bus.AddListener("id", a, &Ear::OnId);
    bus.AddListener("id", a, &Ear::OnId);
    std::vector<std::string> order;
    bus.AddListener<int>("id", std::function<void(int)>([&](int) { order.push_back("closure"); }));
    bus.Broadcast("id", 7);
    EXPECT_EQ(b->heard, (std::vector<std::string>{"b:7"}));
    EXPECT_EQ(a->heard, (std::vector<std::string>{"a:7", "a:7"}));
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(EventBusTest, ListenersRemovedDuringABroadcastStillHearItButNotTheNext) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    Ear* c = MakeEar("c");
    a->removeSelfOnHear = true;  // a one-shot listener
    for (Ear* e : {a, b, c}) bus.AddListener("ping", e, &Ear::OnPing);
    // b removes c while the broadcast runs; c came later in the list and is still called.
    bus.AddListener<>("ping",
                      std::function<void()>([&] { bus.RemoveListener("ping", c, &Ear::OnPing); }));
    bus.Broadcast("ping");
    bus.Broadcast("ping");
    EXPECT_EQ(a->heard.size(), 1u);
    EXPECT_EQ(b->heard.size(), 2u);
    EXPECT_EQ(c->heard.size(), 1u);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(EventBusTest, ListenersAddedDuringABroadcastHearOnlyLaterOnes) {
    Ear* a = MakeEar("a");
    bus.AddListener<>("ping",
                      std::function<void()>([&] { bus.AddListener("ping", a, &Ear::OnPing); }));
    bus.Broadcast("ping");
    EXPECT_TRUE(a->heard.empty());
    bus.Broadcast("ping");
    EXPECT_EQ(a->heard.size(), 1u);
}

TEST_F(EventBusTest, SignatureMismatchesAreReportedAndChangeNothing) {
    world.ExpectErrors();
    Ear* a = MakeEar("a");
    bus.AddListener("value", a, &Ear::OnFloat);
    bus.AddListener("value", a, &Ear::OnId);  // int listener on a float event
    EXPECT_EQ(bus.ListenerCount("value"), 1u);
    bus.Broadcast("value", 3);  // an int broadcast on a float event
    EXPECT_TRUE(a->heard.empty());
    bus.RemoveListener("value", a, &Ear::OnId);
    EXPECT_EQ(bus.ListenerCount("value"), 1u);
    EXPECT_EQ(world.Errors().size(), 3u);
    bus.Broadcast("value", 2.5f);
    EXPECT_EQ(a->heard, (std::vector<std::string>{"a:f2.500000"}));
}

TEST_F(EventBusTest, RemovingTheLastListenerDropsTheNameAndAgainIsAnError) {
    world.ExpectErrors();
    Ear* a = MakeEar("a");
    bus.AddListener("pair", a, &Ear::OnPair);
    bus.RemoveListener("pair", a, &Ear::OnPair);
    EXPECT_FALSE(bus.HasName("pair"));
    EXPECT_TRUE(world.Errors().empty());
    bus.RemoveListener("pair", a, &Ear::OnPair);
    EXPECT_EQ(world.Errors().size(), 1u);
}

TEST_F(EventBusTest, RemoveTakesTheLastAddedOccurrenceOfThatObjectAndOperation) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    bus.AddListener("id", a, &Ear::OnId);
    bus.AddListener("id", b, &Ear::OnId);
    bus.AddListener("id", a, &Ear::OnId);
    bus.RemoveListener("id", a, &Ear::OnId);
    bus.RemoveListener("id", b, &Ear::OnId);
    bus.Broadcast("id", 1);
    EXPECT_EQ(Heard({a, b}), (std::vector<std::string>{"a:1"}));
}

TEST_F(EventBusTest, BroadcastWithoutListenersAndCleanupThenReuse) {
    world.ExpectErrors();
    bus.Broadcast("nobody", 1, 2.0f);
    Ear* a = MakeEar("a");
    bus.AddListener("ping", a, &Ear::OnPing);
    bus.Cleanup();
    bus.Broadcast("ping");
    EXPECT_TRUE(a->heard.empty());
    bus.RemoveListener("ping", a, &Ear::OnPing);  // routine after a clean-up: reported, harmless
    EXPECT_EQ(world.Errors().size(), 1u);
    bus.AddListener("ping", a, &Ear::OnPing);
    bus.Broadcast("ping");
    EXPECT_EQ(a->heard.size(), 1u);
}

TEST_F(EventBusTest, ListenerOfADestroyedObjectIsSkipped) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    bus.AddListener("ping", a, &Ear::OnPing);
    bus.AddListener("ping", b, &Ear::OnPing);
    world.Scene().Destroy(a->GetNode());
    world.Step();
    bus.Broadcast("ping");  // calling into the freed listener would trip the sanitizer
    EXPECT_EQ(b->heard.size(), 1u);
}

TEST_F(EventBusTest, NestedBroadcastIsDeliveredCompletelyFirst) {
    std::vector<std::string> order;
    bus.AddListener<>("outer", std::function<void()>([&] {
                          order.push_back("outer1");
                          bus.Broadcast("inner");
                      }));
    bus.AddListener<>("outer", std::function<void()>([&] { order.push_back("outer2"); }));
    bus.AddListener<>("inner", std::function<void()>([&] { order.push_back("inner"); }));
    bus.Broadcast("outer");
    EXPECT_EQ(order, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(EventBusTest, TracerSeesEveryBroadcastWithItsArguments) {
    std::vector<std::string> lines;
    bus.SetTracer([&](std::string_view name, const engine::Value::Array& args) {
        lines.push_back(std::string(name) + engine::ToJson(engine::Value(args)));
    });
    bus.Broadcast("unheard", 3, true);
    bus.SetTracer({});
    EXPECT_EQ(lines, (std::vector<std::string>{"unheard[3,true]"}));
}

}  // namespace
