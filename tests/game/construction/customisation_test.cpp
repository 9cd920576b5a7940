// The customisation steps of the level scene as a player meets them: the dog house's roof
// colour on stage 0, the pool deck's surface and the choice between deck chairs and a seesaw
// on stage 1; what each saves, and how a restart brings the stage back as it was left.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/construction/building_pick_item.h"
#include "game/construction/construct_item.h"
#include "game/player/player_movement_controller.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

// Both panel paths end in a slash, so a child's name such as Swatch1 or Select can be appended
// directly.
constexpr const char* kColourPanel = "/ColourPanel/Canvas/Panel/";
constexpr const char* kTexturePanel = "/TexturePanel/Canvas/Panel/";

class CustomisationTest : public game_tests::LevelSceneTest {
protected:
    // Starts on stage 0 and waits out the opening, so a test begins with the level already
    // running. Saves a test needs must be written before this call.
    void StartDog() {
        Start({{"additionalMechanic_0", 1}, {"movementTutorial", 1}, {"firstLevelMap", 1}});
        world.AdvanceReal(1.5);
    }
    // Starts with both level and stage set to 1, the stage that holds the pool; saves must again
    // be written first.
    void StartPool() {
        Start({{"level", 1}, {"stage", 1}, {"additionalMechanic_1", 1}});
        world.AdvanceReal(1.5);
    }
    std::string Dog(const std::string& child) {
        return StagePath(0, "BuildingLevel/Yard/DogHouse/" + child);
    }
    std::string Pool(const std::string& child) {
        return StagePath(1, "BuildingLevel/Yard/" + child);
    }
    engine::Material& MaterialOf(const std::string& path) {
        return Node(path).GetComponent<engine::MeshRenderer>()->GetMaterial(0);
    }
    // Reads the left half of the roof as it is now, so calls before and after a tap can be
    // compared.
    engine::Color Roof() { return MaterialOf(Dog("RoofLeft/Piece")).BaseColor(); }
    std::string Deck() {
        const engine::TextureRef texture =
            MaterialOf(Pool("Pool/Deck/Piece")).GetTexture("_BaseMap");
        // A deck without a texture gives an empty name, so the test fails on the comparison
        // instead of crashing on a null texture.
        return texture ? texture->Name() : "";
    }
    void Press(const std::string& path) {
        // The assertion leaves this helper only, not the calling test, so the path is printed to
        // show which press failed. The step afterwards lets the press take effect before the
        // caller checks anything.
        ASSERT_TRUE(engine::UiSystem::Current().PressButton(path)) << path;
        world.Step();
    }
    // Waits for the panel's swatches and select button to come up.
    void Opened() { world.AdvanceReal(0.8); }
    void Select(const char* panel) {
        Press(std::string(panel) + "Select");
        world.AdvanceReal(0.8);
    }
    // The choice asks for an interstitial, which pauses the game until it is closed, and a large
    // native card over the lower screen, which the player closes too; then the camera settles
    // on the plot.
    void ShowChoice() {
        Node(Pool("Choice/Picker")).SetActive(true);
        world.Step();
        for (const char* close :
             {"DesktopChannel/AdOverlay/Close", "DesktopChannel/BigNative/Close"}) {
            auto* button = engine::UiSystem::Current().Find<engine::Button>(close);
            // A card that was not shown is passed over, so the helper works whether none, one or
            // both of them came up.
            if (button && button->IsActiveAndEnabled()) Press(close);
        }
        world.AdvanceReal(1.5);
    }
    game::BuildingPickItem& Entry(const char* name) {
        return *Node(Pool(std::string("Choice/") + name)).GetComponent<game::BuildingPickItem>();
    }
    bool Locked() {
        return Node("/Shared/Player")
            .GetComponent<game::PlayerMovementController>()
            ->IsMovementLocked();
    }
    engine::Color SavedColour() {
        // The fallback of -1 in each channel cannot be mistaken for the all-zero colour saved when
        // nothing was chosen, so a missing save and an empty choice stay apart.
        return engine::Storage::Saves().Load("SAVE_COLORS0", engine::Color{-1, -1, -1, -1});
    }
};

constexpr engine::Color Rgb(int r, int g, int b) {
    // Scales a byte to the range 0 to 1 with full alpha: 0x3E is 62, and 62 / 255 is about 0.243.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}
// The roof's palette: its own brick red, then blue and green.
constexpr engine::Color kRed = Rgb(0xB5, 0x52, 0x3B);
// The constants follow the order of the swatches: red is Swatch0, blue Swatch1 and green Swatch2.
constexpr engine::Color kBlue = Rgb(0x3E, 0x6F, 0xB0);
constexpr engine::Color kGreen = Rgb(0x4F, 0x9A, 0x45);

TEST_F(CustomisationTest, TheRoofTakesTheLastSwatchTappedAndTheChoiceIsSaved) {
    StartDog();
    Node(Dog("RoofPaint")).SetActive(true);
    // Checked without a step in between: showing the paint node must itself take the joystick
    // away.
    EXPECT_FALSE(events.LastArgs("TOGGLE_JOYSTICK").at(0).AsBool());
    EXPECT_EQ(events.Count("SIDE_MECHANICS_START"), 1);
    Opened();
    Press(std::string(kColourPanel) + "Swatch1");
    EXPECT_EQ(Roof(), kBlue) << "a tap previews the colour at once";
    // A second tap before selecting replaces the first, so green is expected below and the
    // previewed blue must not be what gets saved.
    Press(std::string(kColourPanel) + "Swatch2");
    Select(kColourPanel);

    EXPECT_EQ(SavedColour(), kGreen);
    EXPECT_EQ(Roof(), kGreen);
    EXPECT_FALSE(Node("/ColourPanel/Canvas").ActiveSelf());
    // The paint step hides itself once the choice is made, which gives the joystick back and lets
    // the Finished node appear.
    EXPECT_FALSE(Node(Dog("RoofPaint")).ActiveSelf());
    EXPECT_TRUE(events.LastArgs("TOGGLE_JOYSTICK").at(0).AsBool());
    EXPECT_EQ(events.Count("SIDE_MECHANICS_END"), 1);
    EXPECT_TRUE(Shown(Dog("Finished"))) << "construction goes on";
}

TEST_F(CustomisationTest, APanelClosedWithoutATapSavesNothingChosenAndKeepsTheRoof) {
    StartDog();
    const engine::Color before = Roof();
    Node(Dog("RoofPaint")).SetActive(true);
    Opened();
    Select(kColourPanel);
    // Closing without a tap does write a value, the all-zero colour, which stands for "no choice"
    // and differs from the fallback of SavedColour.
    EXPECT_EQ(SavedColour(), (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(Roof(), before);
    EXPECT_TRUE(Shown(Dog("Finished")));
}

TEST_F(CustomisationTest, ATapOnTheFirstSwatchBeforeTheOthersAreUpStillCounts) {
    StartDog();
    Node(Dog("RoofPaint")).SetActive(true);
    // Two steps replace the usual wait of Opened, so the tap comes while the other swatches are
    // still on their way.
    world.Step(2);
    Press(std::string(kColourPanel) + "Swatch0");
    Opened();
    Select(kColourPanel);
    // Swatch0 has the roof's own red, so the roof could not show whether the tap counted. The save
    // can: without a tap it would hold the all-zero colour.
    EXPECT_EQ(SavedColour(), kRed);
}

// What a restart finds under SAVE_COLORS0 when the dog house was finished before.
struct SavedRoof {
    const char* what;
    // Decides what is written: stored is used for kind 1 only, and for the other kinds it stays
    // empty.
    int kind;  // 0 nothing, 1 a colour, 2 a list where a colour belongs
    engine::Color stored;
    // The roof colour expected after the restart; it is the original red whenever no usable choice
    // was stored.
    engine::Color shown;
};

TEST_F(CustomisationTest, AFinishedDogHouseComesBackWithTheRoofColourSaved) {
    const SavedRoof cases[] = {
        {"nothing stored", 0, {}, kRed},
        {"closed without a choice", 1, {0, 0, 0, 0}, kRed},
        {"a chosen colour", 1, kBlue, kBlue},
        {"a value of another kind", 2, {}, kRed},
    };
    for (const SavedRoof& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case an empty storage, so a colour left by the case before cannot stand in
        // for "nothing stored".
        engine::Storage::OpenInMemory();
        // Marks the dog house as finished; this is what makes the restart show the roof instead of
        // asking for its colour.
        engine::Storage::Saves().Save("BUILT_ITEMSLevelDog", std::vector<int>{0});
        if (c.kind == 1) engine::Storage::Saves().Save("SAVE_COLORS0", c.stored);
        if (c.kind == 2) {
            engine::Storage::Saves().Save("SAVE_COLORS0", std::vector<int>{1, 2});
        }
        log.Clear();
        StartDog();
        // The message must come for the list and for no other case: a missing colour and the
        // all-zero one are both normal.
        EXPECT_EQ(log.Contains("'SAVE_COLORS0' does not hold a colour"), c.kind == 2);
        EXPECT_EQ(Roof(), c.shown);
        EXPECT_FALSE(Node("/ColourPanel/Canvas").ActiveSelf()) << "nothing asks";
    }
}

TEST_F(CustomisationTest, TheDeckSurfaceIsSavedByItsPositionAndTheVariantChoiceFollows) {
    StartPool();
    // The surface before any choice is the first on the list; stripes and bricks follow at
    // positions 1 and 2.
    EXPECT_EQ(Deck(), "wood_planks");
    Node(Pool("PoolTiles")).SetActive(true);
    Opened();
    Press(std::string(kTexturePanel) + "Swatch2");
    EXPECT_EQ(Deck(), "bricks");
    Select(kTexturePanel);
    // The position is stored rather than the texture's name, so reordering the list would change
    // what an existing save shows.
    EXPECT_EQ(engine::Storage::Prefs().GetInt("SAVE_TEXTURES0", -1), 2);
    EXPECT_TRUE(Entry("First").IsOpen());
    EXPECT_TRUE(Entry("Second").IsOpen());
    EXPECT_TRUE(Locked()) << "no walking while choosing";
    // The surface step is over, but the variant choice follows at once, so the joystick stays off
    // instead of coming back in between.
    EXPECT_FALSE(events.LastArgs("TOGGLE_JOYSTICK").at(0).AsBool());
}

TEST_F(CustomisationTest, SelectingAVariantStartsItsBuildingAloneAndGivesMovementBack) {
    StartPool();
    ShowChoice();
    // Without this check the test could pass for the wrong reason: movement that was never locked
    // would also be found unlocked at the end.
    ASSERT_TRUE(Locked());
    Press(Pool("Choice/Second/Open/Canvas/Select"));

    const std::vector<std::string> names = events.Names();
    const auto selected = std::find(names.begin(), names.end(), "ON_BUILDING_PICKER_SELECTED");
    const auto typed =
        std::find(names.begin(), names.end(), "ON_BUILDING_PICKER_SELECTED_WITH_TYPE");
    // Needed before the comparison: if the typed event were missing, typed would be the end of the
    // list and any earlier position would pass.
    ASSERT_NE(typed, names.end());
    // The plain event must come before the typed one. If it is missing, selected is the end of the
    // list and this fails as well.
    EXPECT_LT(selected, typed);
    EXPECT_EQ(events.LastArgs("ON_BUILDING_PICKER_SELECTED_WITH_TYPE").at(0).AsString(), "Seesaw");
    EXPECT_TRUE(Shown(Pool("Seesaw/Sandbox")));
    // The typed event reaches the building that was not chosen too, and that one must stay hidden.
    EXPECT_FALSE(Shown(Pool("DeckChairs/Patio")));
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Entry("First").NoCanvasActive());
    EXPECT_FALSE(Node(Pool("Choice/Second")).ActiveSelf()) << "the chosen entry is gone";
}

TEST_F(CustomisationTest, ARestartBringsBackTheSurfaceTheChosenVariantAndItsProgress) {
    engine::Storage::Saves().Save("BUILT_ITEMSLevelPool", std::vector<int>{0});
    engine::Storage::Prefs().SetInt("SAVE_TEXTURES0", 1);
    // No separate key names the chosen variant here; the seesaw's own progress is all there is to
    // show that it was picked. Its item 0 has 6 parts and item 1, the Pivot, has 2.
    engine::Storage::Saves().Save("CONSTRUCTION_Seesaw", engine::IntMap{{0, 6}, {1, 2}});
    StartPool();
    EXPECT_EQ(Deck(), "stripes");
    EXPECT_FALSE(Node("/TexturePanel/Canvas").ActiveSelf()) << "the surface is not asked again";
    EXPECT_TRUE(Entry("First").NoCanvasActive()) << "nor the variant";
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Shown(Pool("Seesaw/Sandbox")));
    EXPECT_TRUE(Shown(Pool("Seesaw/Pivot")));
    EXPECT_EQ(Node(Pool("Seesaw/Pivot")).GetComponent<game::ConstructItem>()->PartsCount(), 2);
    EXPECT_FALSE(Shown(Pool("DeckChairs/Patio")));
}

TEST_F(CustomisationTest, ARestartBeforeTheChoicesAsksForThemAgain) {
    // The pool is finished, but neither a surface nor any variant progress is stored, as if the
    // game had been closed at the surface panel.
    engine::Storage::Saves().Save("BUILT_ITEMSLevelPool", std::vector<int>{0});
    StartPool();
    EXPECT_TRUE(Node("/TexturePanel/Canvas").ActiveSelf());
    EXPECT_FALSE(Shown(Pool("DeckChairs/Patio"))) << "no variant starts on its own";
    EXPECT_FALSE(Shown(Pool("Seesaw/Sandbox")));
}

// A stored surface position that is not on the picker's list.
TEST_F(CustomisationTest, ABadSurfaceValueShowsTheFirstTextureAndAsksAgain) {
    // The valid positions are 0 to 2, so 3 lies just past the end and -1 just before the start.
    for (int stored : {3, -1}) {
        SCOPED_TRACE(stored);
        engine::Storage::OpenInMemory();
        engine::Storage::Saves().Save("BUILT_ITEMSLevelPool", std::vector<int>{0});
        engine::Storage::Prefs().SetInt("SAVE_TEXTURES0", stored);
        // Drops the messages of the previous round, so the one checked below must come from this
        // start.
        log.Clear();
        StartPool();
        EXPECT_TRUE(log.Contains("'SAVE_TEXTURES0' holds " + std::to_string(stored)));
        EXPECT_EQ(Deck(), "wood_planks");
        // Falling back to the first texture does not count as a choice, so the panel must be open
        // again.
        EXPECT_TRUE(Node("/TexturePanel/Canvas").ActiveSelf());
    }
}

}  // namespace
