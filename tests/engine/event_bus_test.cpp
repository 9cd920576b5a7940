#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "tests/support/test_world.h"

namespace {

constexpr engine::EventKey<> kPing{"ping"};
constexpr engine::EventKey<int> kId{"id"};
constexpr engine::EventKey<float, float> kPair{"pair"};
constexpr engine::EventKey<engine::Component*, std::function<void()>> kHanded{"handed"};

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
            engine::EventBus::Instance().RemoveListener(kPing, this, &Ear::OnPing);
    }
    void OnId(int id) { heard.push_back(name + ":" + std::to_string(id)); }
    void OnPair(float a, float b) { heard.push_back(name + ":" + std::to_string(a + b)); }
    void OnFloat(float v) { heard.push_back(name + ":f" + std::to_string(v)); }
    void OnHanded(engine::Component* from, std::function<void()> then) {
        heard.push_back(name + ":from " + (from ? from->GetNode().Name() : "nobody"));
        if (then) then();
    }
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
    bus.AddListener(kId, b, &Ear::OnId);
    bus.AddListener(kId, a, &Ear::OnId);
    bus.AddListener(kId, a, &Ear::OnId);
    std::vector<std::string> order;
    bus.AddListener(kId, [&](int) { order.push_back("closure"); });
    bus.Broadcast(kId, 7);
    EXPECT_EQ(b->heard, (std::vector<std::string>{"b:7"}));
    EXPECT_EQ(a->heard, (std::vector<std::string>{"a:7", "a:7"}));
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(EventBusTest, ListenersRemovedDuringABroadcastStillHearItButNotTheNext) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    Ear* c = MakeEar("c");
    a->removeSelfOnHear = true;  // a one-shot listener
    for (Ear* e : {a, b, c}) bus.AddListener(kPing, e, &Ear::OnPing);
    // b removes c while the broadcast runs; c came later in the list and is still called.
    bus.AddListener(kPing, [&] { bus.RemoveListener(kPing, c, &Ear::OnPing); });
    bus.Broadcast(kPing);
    bus.Broadcast(kPing);
    EXPECT_EQ(a->heard.size(), 1u);
    EXPECT_EQ(b->heard.size(), 2u);
    EXPECT_EQ(c->heard.size(), 1u);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(EventBusTest, ListenersAddedDuringABroadcastHearOnlyLaterOnes) {
    Ear* a = MakeEar("a");
    bus.AddListener(kPing, [&] { bus.AddListener(kPing, a, &Ear::OnPing); });
    bus.Broadcast(kPing);
    EXPECT_TRUE(a->heard.empty());
    bus.Broadcast(kPing);
    EXPECT_EQ(a->heard.size(), 1u);
}

// A typed broadcast converts what it is handed before anyone sees it: nullptr or a derived
// pointer for a pointer, a lambda for a callback.
TEST_F(EventBusTest, TypedBroadcastConvertsItsArgumentsToTheDeclaredTypes) {
    Ear* a = MakeEar("a");
    bus.AddListener(kHanded, a, &Ear::OnHanded);
    bool ran = false;
    bus.Broadcast(kHanded, a, [&ran] { ran = true; });
    bus.Broadcast(kHanded, nullptr, nullptr);
    EXPECT_EQ(a->heard, (std::vector<std::string>{"a:from a", "a:from nobody"}));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(world.Errors().empty());
}

// Keys and bare names meet on the same listeners; only the bare name is checked at run time.
TEST_F(EventBusTest, ANameFromDataReachesTheListenersOfItsKey) {
    world.ExpectErrors();
    Ear* a = MakeEar("a");
    bus.AddListener(kId, a, &Ear::OnId);
    const std::string fromData = "id";
    bus.Broadcast(fromData, 4);
    bus.Broadcast(fromData, 4.0f);
    EXPECT_EQ(a->heard, (std::vector<std::string>{"a:4"}));
    EXPECT_EQ(
        world.Errors(),
        (std::vector<std::string>{
            "event bus: 'id' carries (int) but was broadcast with (float); nobody was called"}));
}

// Each report names the event first, then the signature it carries, then the one it was
// offered.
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
    EXPECT_EQ(world.Errors(),
              (std::vector<std::string>{
                  "event bus: 'value' carries (float) but the listener takes (int); not added",
                  "event bus: 'value' carries (float) but was broadcast with (int); nobody was "
                  "called",
                  "event bus: 'value' carries (float) but the listener to remove takes (int); not "
                  "removed"}));
    bus.Broadcast("value", 2.5f);
    EXPECT_EQ(a->heard, (std::vector<std::string>{"a:f2.500000"}));
}

TEST_F(EventBusTest, RemovingTheLastListenerDropsTheNameAndAgainIsAnError) {
    world.ExpectErrors();
    Ear* a = MakeEar("a");
    bus.AddListener(kPair, a, &Ear::OnPair);
    bus.RemoveListener(kPair, a, &Ear::OnPair);
    EXPECT_FALSE(bus.HasName(kPair));
    EXPECT_TRUE(world.Errors().empty());
    bus.RemoveListener(kPair, a, &Ear::OnPair);
    EXPECT_EQ(world.Errors().size(), 1u);
}

TEST_F(EventBusTest, RemoveTakesTheLastAddedOccurrenceOfThatObjectAndOperation) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    bus.AddListener(kId, a, &Ear::OnId);
    bus.AddListener(kId, b, &Ear::OnId);
    bus.AddListener(kId, a, &Ear::OnId);
    bus.RemoveListener(kId, a, &Ear::OnId);
    bus.RemoveListener(kId, b, &Ear::OnId);
    bus.Broadcast(kId, 1);
    EXPECT_EQ(Heard({a, b}), (std::vector<std::string>{"a:1"}));
}

// The owner of a listener a clean-up dropped may still remove it, once, without a report;
// removing it again, or removing one that was never added, is still misuse.
TEST_F(EventBusTest, BroadcastWithoutListenersAndCleanupThenReuse) {
    world.ExpectErrors();
    bus.Broadcast("nobody", 1, 2.0f);
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    bus.AddListener(kPing, a, &Ear::OnPing);
    bus.Cleanup();
    bus.Broadcast(kPing);
    EXPECT_TRUE(a->heard.empty());
    bus.RemoveListener(kPing, a, &Ear::OnPing);
    EXPECT_TRUE(world.Errors().empty());
    bus.RemoveListener(kPing, a, &Ear::OnPing);
    bus.RemoveListener(kPing, b, &Ear::OnPing);
    const std::string unknown =
        "event bus: cannot remove a listener of 'ping': no such event is registered";
    EXPECT_EQ(world.Errors(), (std::vector<std::string>{unknown, unknown}));
    bus.AddListener(kPing, a, &Ear::OnPing);
    bus.Broadcast(kPing);
    EXPECT_EQ(a->heard.size(), 1u);
}

// Listens while enabled, as the game's components do.
class Subscriber final : public engine::Component {
    ENGINE_COMPONENT(Subscriber)
public:
    int heard = 0;
    void OnPing() { ++heard; }

protected:
    void OnEnable() override {
        engine::EventBus::Instance().AddListener(kPing, this, &Subscriber::OnPing);
    }
    void OnDisable() override {
        engine::EventBus::Instance().RemoveListener(kPing, this, &Subscriber::OnPing);
    }
};
ENGINE_REGISTER_COMPONENT(Subscriber)

// A scene reload: the bus is cleaned first, then the old scene's components let go of their
// listeners as they unload, before or after the new scene's components subscribe.
TEST_F(EventBusTest, ComponentsUnloadingAfterACleanUpRemoveQuietly) {
    Subscriber* early = world.Scene().CreateNode("early")->AddComponent<Subscriber>();
    Subscriber* late = world.Scene().CreateNode("late")->AddComponent<Subscriber>();
    bus.Cleanup();
    early->GetNode().SetActive(false);
    Subscriber* fresh = world.Scene().CreateNode("fresh")->AddComponent<Subscriber>();
    late->GetNode().SetActive(false);
    bus.Broadcast(kPing);
    EXPECT_EQ(fresh->heard, 1);
    EXPECT_EQ(early->heard + late->heard, 0);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(EventBusTest, ListenerOfADestroyedObjectIsSkipped) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    bus.AddListener(kPing, a, &Ear::OnPing);
    bus.AddListener(kPing, b, &Ear::OnPing);
    world.Scene().Destroy(a->GetNode());
    world.Step();
    bus.Broadcast(kPing);  // calling into the freed listener would trip the sanitizer
    EXPECT_EQ(b->heard.size(), 1u);
}

TEST_F(EventBusTest, NestedBroadcastIsDeliveredCompletelyFirst) {
    constexpr engine::EventKey<> kOuter{"outer"};
    constexpr engine::EventKey<> kInner{"inner"};
    std::vector<std::string> order;
    bus.AddListener(kOuter, [&] {
        order.push_back("outer1");
        bus.Broadcast(kInner);
    });
    bus.AddListener(kOuter, [&] { order.push_back("outer2"); });
    bus.AddListener(kInner, [&] { order.push_back("inner"); });
    bus.Broadcast(kOuter);
    EXPECT_EQ(order, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

// The trace shows the declared types: an argument converted at a typed broadcast appears as
// the bare-name broadcast of the same values does.
TEST_F(EventBusTest, TracerSeesEveryBroadcastWithItsArguments) {
    std::vector<std::string> lines;
    bus.SetTracer([&](std::string_view name, const engine::Value::Array& args) {
        lines.push_back(std::string(name) + engine::ToJson(engine::Value(args)));
    });
    bus.Broadcast("unheard", 3, true);
    bus.Broadcast(kPair, 1.5f, 2.0f);
    bus.Broadcast("pair", 1.5f, 2.0f);
    bus.Broadcast(kHanded, nullptr, [] {});
    bus.SetTracer({});
    EXPECT_EQ(lines, (std::vector<std::string>{"unheard[3,true]", "pair[1.5,2]", "pair[1.5,2]",
                                               "handed[\"null\",\"callback\"]"}));
}

}  // namespace
