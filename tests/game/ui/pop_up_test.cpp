// Pop-ups by key: look-ups in the registry, the setters and their feature flags, callbacks on
// buttons, closing by a button, and the opening queue that shows queued pop-ups one at a time.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/pop_up.h"
#include "game/ui/pop_up_universal.h"
#include "tests/support/test_world.h"

namespace {

using game::ButtonEnum;
using game::PopUp;
using game::PopUpEnum;
using game::PopUpTextEnum;
using game::PopUpUniversal;

// A pop-up node: its canvas starts hidden; an Accept button that does not close it and a
// Decline button that does; a MainInfo text.
std::string PopUpNode(const std::string& name, const std::string& key, bool queued,
                      bool texts = true) {
    // The components refer to their canvas, buttons and texts by absolute path, so the node has to
    // be a direct child of a root called PopUps, under a name no sibling shares.
    const std::string p = "/PopUps/" + name;
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Canvas", "enabled": false},
        {"type": "PopUp", "_key": ")" +
           key + R"(", "_canvas": ")" + p + R"(", "AddToOpeningQueue": )" +
           (queued ? "true" : "false") + R"(,
         "_useButtonsComponent": true, "_buttons": [
            {"_key": "Accept", "_button": ")" +
           p + R"(/Ok"}, {"_key": "Decline", "_button": ")" + p +
           R"(/No", "_closeAutomatically": true}],
         "_useMutableTextsComponent": )" +
           (texts ? "true" : "false") + R"(, "_mutableTexts": [
            {"_key": "MainInfo", "_text": ")" +
           p + R"(/Info"}, {"_key": "MainInfo", "_text": ")" + p + R"(/Info2"}]}],
      "children": [{"name": "Ok", "components": [{"type": "Button"}]},
                   {"name": "No", "components": [{"type": "Button"}]},
                   {"name": "Info", "components": [{"type": "Text", "_text": "-"}]},
                   {"name": "Info2", "components": [{"type": "Text", "_text": "-"}]}]})";
}

// Works on four pop-ups: A, B and C use the opening queue, while Plain does not and has its texts
// switched off. A and C share the key Pending on purpose, to test duplicate keys.
class PopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(R"({"name": "t", "nodes": [{"name": "PopUps",
            "components": [{"type": "PopUpUniversal"}], "children": [)" +
                       PopUpNode("A", "Pending", true) + "," + PopUpNode("B", "NoCurrency", true) +
                       "," + PopUpNode("C", "Pending", true) + "," +
                       PopUpNode("Plain", "Toaster", false, false) + "]}]}");
        // Can be fetched only after the load, since the registry is itself a component of the
        // scene.
        registry = PopUpUniversal::Instance();
    }
    // The name must be one of the four built in SetUp, as the result of the look-up is used
    // without a check.
    PopUp& Get(const std::string& name) {
        return *world.Scene().Find("PopUps/" + name)->GetComponent<PopUp>();
    }
    // Invokes the button's click event directly, so neither the canvas nor the UI system's press
    // handling plays a part; only the listeners are tested.
    void Press(const std::string& popUp, const std::string& button) {
        world.Scene()
            .Find("PopUps/" + popUp + "/" + button)
            ->GetComponent<engine::Button>()
            ->OnClick()
            .Invoke();
    }
    std::string TextOf(const std::string& path) {
        return world.Scene().Find("PopUps/" + path)->GetComponent<engine::Text>()->GetText();
    }

    testing_support::TestWorld world;
    PopUpUniversal* registry = nullptr;
};

TEST_F(PopUpTest, TheRegistryFindsPopUpsByKeyAndTheFirstOfAKeyWins) {
    ASSERT_NE(registry, nullptr);
    // C has the same key but comes later in the scene, so A is the one found.
    EXPECT_EQ(registry->GetPopUp(PopUpEnum::Pending), &Get("A"));
    EXPECT_EQ(registry->GetPopUp(PopUpEnum::NoCurrency), &Get("B"));
    // A key that no pop-up carries gives null, not an error.
    EXPECT_EQ(registry->GetPopUp(PopUpEnum::RateUs), nullptr);
}

TEST_F(PopUpTest, SettersFillEveryBucketOfTheirKeyOnlyWhenTheirFeatureIsOn) {
    PopUp& a = Get("A");
    // Both text entries are listed under MainInfo, so one call has to fill both. The setter
    // returns the pop-up itself, which allows chaining.
    EXPECT_EQ(&a.SetText(PopUpTextEnum::MainInfo, "hello"), &a);
    EXPECT_EQ(TextOf("A/Info"), "hello");
    EXPECT_EQ(TextOf("A/Info2"), "hello");
    // No entry has the key Label, so the call changes nothing and does not fail.
    a.SetText(PopUpTextEnum::Label, "ignored");
    EXPECT_EQ(TextOf("A/Info"), "hello");

    PopUp& plain = Get("Plain");
    EXPECT_EQ(&plain.SetText(PopUpTextEnum::MainInfo, "x"), &plain) << "flag off: chained";
    EXPECT_EQ(TextOf("Plain/Info"), "-");
}

TEST_F(PopUpTest, OnlyTheFirstCallbackOfAKeyIsAttachedAndClosingForgetsIt) {
    PopUp& a = Get("A");
    int first = 0, second = 0;
    // The second callback for Accept is dropped, neither replacing the first nor running after it.
    a.SetCallback(ButtonEnum::Accept, [&] { ++first; }).SetCallback(ButtonEnum::Accept, [&] {
        ++second;
    });
    a.Open();
    Press("A", "Ok");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(a.IsOpen()) << "Accept does not close by itself";

    // With false the callback leaves the button but its record stays, so the key still counts as
    // taken. With true, as used below, the record goes too and a new callback is accepted.
    a.RemoveCallback(ButtonEnum::Accept, false);
    Press("A", "Ok");
    EXPECT_EQ(first, 1) << "detached";
    a.SetCallback(ButtonEnum::Accept, [&] { ++second; });
    Press("A", "Ok");
    EXPECT_EQ(second, 0) << "still recorded, so a new one is ignored";

    a.RemoveCallback(ButtonEnum::Accept, true).SetCallback(ButtonEnum::Accept, [&] { ++second; });
    Press("A", "Ok");
    EXPECT_EQ(second, 1);

    Press("A", "No");
    EXPECT_FALSE(a.IsOpen()) << "Decline closes by itself";
    // Opened again to show that the callback was dropped by the closing and is not merely silent
    // while the pop-up is hidden.
    a.Open();
    Press("A", "Ok");
    EXPECT_EQ(second, 1) << "closing forgot every callback";
}

TEST_F(PopUpTest, QueuedPopUpsShowOneAtATimeInTheOrderTheyWereOpened) {
    PopUp &a = Get("A"), &b = Get("B"), &c = Get("C");
    a.Open();
    b.Open();
    c.Open();
    b.Open();  // again while waiting: not queued twice
    EXPECT_TRUE(a.IsOpen());
    EXPECT_FALSE(b.IsOpen());
    EXPECT_FALSE(c.IsOpen());
    // The pop-up on screen keeps its place at the front until it closes; the others wait behind it
    // in the order of their calls.
    EXPECT_EQ(registry->OpeningQueue(), (std::vector<PopUp*>{&a, &b, &c}));

    // Closing through the button takes A out of the queue and opens the next one in the same call,
    // with no step of the world needed.
    Press("A", "No");
    EXPECT_FALSE(a.IsOpen());
    EXPECT_TRUE(b.IsOpen());
    EXPECT_EQ(registry->OpeningQueue(), (std::vector<PopUp*>{&b, &c}));

    // C was never shown, yet Close still removes its entry. When B closes after that, nothing is
    // left to open.
    c.Close();  // gives up before its turn
    EXPECT_EQ(registry->OpeningQueue(), (std::vector<PopUp*>{&b}));
    b.Close();
    EXPECT_TRUE(registry->OpeningQueue().empty());
    EXPECT_FALSE(c.IsOpen());

    Get("Plain").Open();
    // A can open beside Plain because Plain never entered the queue, which was empty.
    a.Open();
    EXPECT_TRUE(Get("Plain").IsOpen()) << "an unqueued pop-up does not wait";
    EXPECT_TRUE(a.IsOpen()) << "nor hold the queue";
}

TEST_F(PopUpTest, AQueuedPopUpThatGoesAwayDoesNotHoldTheQueue) {
    PopUp &a = Get("A"), &b = Get("B");
    a.Open();
    b.Open();
    world.Scene().Destroy(a.GetNode());
    // Gives the destruction a step to complete before the queue is used again.
    world.Step();
    // B is asked for again once A is gone. If the destroyed pop-up still counted as the front of
    // the queue, B would stay hidden.
    b.Open();
    EXPECT_TRUE(b.IsOpen());
}

}  // namespace
