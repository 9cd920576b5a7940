// The variant choice on its own: a choice prefab with two entries, a booth activator and a
// picker that only moves the camera, without a level around them.

#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "game/construction/building_pick_item.h"
#include "game/construction/picker_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

// The second entry's variant is the test's to choose.
std::string Scene(const std::string& second) {
    // The argument fills both _name and _type of the second entry, so it has to be the name of a
    // BuildingsType value. Lookout starts inactive, which keeps its picker from acting until a
    // test shows it.
    return R"({"name": "t", "nodes": [
    {"name": "Choice", "prefab": "prefabs/customisation/variant_choice.prefab.json",
     "overrides": {
        "First": {"BuildingPickItem": {"_name": "House", "_type": "House"}},
        "Second": {"BuildingPickItem": {"_name": ")" +
           second + R"(", "_type": ")" + second + R"("}}}},
    {"name": "Booth", "components": [{"type": "BoothPickerActivator", "_picker": "Choice/Picker"}]},
    {"name": "Lookout", "active": false, "components": [
        {"type": "VirtualCamera", "_priority": 0},
        {"type": "BuildingPicker", "_camera": "Lookout", "_types": ["Default"], "_isFinal": true}]}
]})";
}

class VariantPickerTest : public ::testing::Test {
protected:
    // The switcher's state is static and outlives a test's world, so it is cleared before each
    // scene is loaded.
    void SetUp() override { game::CameraSwitcher::Clear(); }
    void Load(const std::string& second = "Garage") {
        world.LoadText(Scene(second));
        world.Step();
    }
    // The entry is looked up on each call and dereferenced unchecked, so Load must have run and
    // the name must be First or Second.
    game::BuildingPickItem& Entry(const char* name) {
        return *world.Scene()
                    .Find(std::string("Choice/") + name)
                    ->GetComponent<game::BuildingPickItem>();
    }
    game::PickerController& Pickers() {
        return *world.Scene().Find("Choice")->GetComponent<game::PickerController>();
    }
    engine::VirtualCamera* View() {
        return world.Scene().Find("Choice/View")->GetComponent<engine::VirtualCamera>();
    }

    testing_support::TestWorld world;
    // The recorder exists before Load is called, so its counts also take in events sent while the
    // scene loads.
    game_tests::EventRecorder events;
};

TEST_F(VariantPickerTest, OfferedEntriesOpenLockMovementAndTheCameraFollowsTheOpenPreview) {
    Load();
    // Only House is on offer, and the second entry is a Garage, so one call shows both an open and
    // a closed entry.
    Pickers().ActivatePickers({game::BuildingsType::House}, View());
    EXPECT_TRUE(Entry("First").IsOpen());
    EXPECT_EQ(events.Count("LOCK_MOVEMENT"), 1);
    EXPECT_FALSE(events.LastArgs("TOGGLE_JOYSTICK").at(0).AsBool());
    // The camera follows the Open child of the entry, not the entry itself.
    EXPECT_EQ(View()->Follow(), world.Scene().Find("Choice/First/Open"));
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(View()));
    EXPECT_FALSE(Entry("Second").IsOpen()) << "a variant not on offer shows its closed preview";
    EXPECT_FALSE(Entry("Second").NoCanvasActive());
}

TEST_F(VariantPickerTest, AMainHallEntryClosesEveryEntryAndGivesMovementBack) {
    Load("MainHall");
    // Both types are on offer, so the first entry would open if the second were not a MainHall.
    Pickers().ActivatePickers({game::BuildingsType::House, game::BuildingsType::MainHall}, View());
    EXPECT_TRUE(Entry("First").NoCanvasActive());
    EXPECT_TRUE(Entry("Second").NoCanvasActive());
    std::string lastMovement;
    // The order of the two events is what counts here: movement may be locked on the way, as long
    // as the last word is the unlock.
    for (const std::string& name : events.Names())
        if (name == "LOCK_MOVEMENT" || name == "UNLOCK_MOVEMENT") lastMovement = name;
    EXPECT_EQ(lastMovement, "UNLOCK_MOVEMENT");
    EXPECT_TRUE(events.LastArgs("TOGGLE_JOYSTICK").at(0).AsBool());
}

TEST_F(VariantPickerTest, TheBoothActivatorShowsItsPickerOnlyWhileEnabled) {
    Load();
    engine::Node& picker = *world.Scene().Find("Choice/Picker");
    // The disabled case comes first, while the picker is still hidden; once shown, it could not
    // tell whether the broadcast had been ignored.
    world.Scene().Find("Booth")->SetActive(false);
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::ACTIVATE_BOOTH_PICKER);
    EXPECT_FALSE(picker.ActiveSelf());
    world.Scene().Find("Booth")->SetActive(true);
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::ACTIVATE_BOOTH_PICKER);
    EXPECT_TRUE(picker.ActiveSelf());
    // The count covers both broadcasts, so the one sent while the booth was off must not have
    // announced a picker.
    EXPECT_EQ(events.Count("ON_BUILDING_PICKER_ENABLED"), 1);
}

TEST_F(VariantPickerTest, APickerWithNothingOnOfferOnlyMovesTheCameraAndMayEndTheStage) {
    Load();
    // No step follows, so the camera switch and the event have to happen during activation itself.
    world.Scene().Find("Lookout")->SetActive(true);
    EXPECT_EQ(events.Count("ON_BUILDING_PICKER_ENABLED"), 0);
    // The Lookout picker has _isFinal set, and here that shows as one completion event although
    // nothing was offered.
    EXPECT_EQ(events.Count("on_required_nodes_completed"), 1);
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(
        world.Scene().Find("Lookout")->GetComponent<engine::VirtualCamera>()));
    EXPECT_EQ(events.Count("LOCK_MOVEMENT"), 0);
}

}  // namespace
