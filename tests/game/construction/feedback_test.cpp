// The celebrations of finished buildings: each variant's show, which of them complete their
// construction node (so that what follows waits for the show), and the show replayed or cut
// short as its object is shown and hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/node.h"
#include "game/construction/construct_node.h"
#include "game/construction/swing_feedback_controller.h"
#include "tests/support/test_world.h"

namespace construction_test {
namespace {

// One prop: a small box, hidden until its show brings it in.
std::string Prop(const std::string& name, const std::string& position = "[0, 0, 0]") {
    // The arguments are pasted into the JSON unescaped, so the position must itself be the text of
    // a JSON array.
    return R"({"name": ")" + name + R"(", "active": false, "position": )" + position +
           R"(, "components": [{"type": "MeshRenderer", "_mesh": "Box"}]})";
}
// A bare node, active and without a mesh: it serves as an end of a trajectory or as the pendulum's
// pivot.
std::string Point(const std::string& name, const std::string& position,
                  const std::string& rotation = "[0, 0, 0]") {
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "rotation": )" +
           rotation + "}";
}

// One row per kind of show. The component text refers to its props by absolute path under
// /Building/Feedback, so the names in props must match those paths.
struct Variant {
    const char* name;
    const char* component;  // the variant's component with its fields
    std::string props;      // the children of the feedback object
    const char* shown;      // a prop the show brings in
    double endsAfter;       // seconds from the show's start to its end
    // When true, the end of the show completes the ConstructNode on the same object, and that
    // opens Next.
    bool completesNode;
};

// The order matters: tests below pick the house, the swing and the garage by index 0, 2 and 3. A
// new row belongs at the end.
const Variant kVariants[] = {
    {"House",
     R"({"type": "HouseFeedbackController", "_dressRibbonTransform": "/Building/Feedback/Ribbon",
         "_smokeParticlePoint": "/Building/Feedback/Smoke",
         "_personTransforms": ["/Building/Feedback/A", "/Building/Feedback/B", "/Building/Feedback/C"]})",
     Prop("Ribbon") + "," + Prop("Smoke") + "," + Prop("A") + "," + Prop("B") + "," + Prop("C"),
     "Ribbon", 3.5, true},
    {"Pier",
     R"({"type": "PierFeedbackController", "_radioTransform": "/Building/Feedback/Radio",
         "_tablesTransform": "/Building/Feedback/Tables", "_boatTransform": "/Building/Feedback/Boat",
         "_boatTrajectory": {"Origin": "/Building/Feedback/From", "Target": "/Building/Feedback/To"}})",
     Prop("Radio") + "," + Prop("Tables") + "," + Prop("Boat") + "," + Point("From", "[5, 0, 0]") +
         "," + Point("To", "[1, 0, 0]"),
     "Boat", 4.0, true},
    {"Swing",
     R"({"type": "SwingFeedbackController", "_bearsTransform": "/Building/Feedback/Bears",
         "_pendulumTransform": "/Building/Feedback/Pendulum"})",
     Prop("Bears") + "," + Point("Pendulum", "[0, 1, 0]"), "Bears", 1.0, true},
    {"Garage",
     R"({"type": "GarageFeedbackController", "_carTransform": "/Building/Feedback/Car",
         "_carTrajectory": {"Origin": "/Building/Feedback/From", "Target": "/Building/Feedback/To"}})",
     Prop("Car") + "," + Point("From", "[0, 0, -4]") + "," + Point("To", "[0, 0, 0]", "[0, 90, 0]"),
     "Car", 1.0, false},
    {"Summerhouse",
     R"({"type": "SummerhouseFeedbackController", "_lightsTransform": "/Building/Feedback/Lights",
         "_bbqTransform": "/Building/Feedback/Bbq"})",
     Prop("Lights") + "," + Prop("Bbq"), "Bbq", 3.5, false},
    {"SwimmingPool",
     R"({"type": "SwimmingPoolFeedbackController", "_bouyTransforms": "/Building/Feedback/Buoys",
         "_tableTransform": "/Building/Feedback/Table"})",
     Prop("Buoys") + "," + Prop("Table"), "Table", 3.0, false},
};

// Load builds the scene around one variant, and Show then starts or ends the show by switching the
// feedback object on or off.
class FeedbackTest : public ::testing::Test {
protected:
    // A finished building's feedback object (hidden) whose node, once completed, shows `Next`.
    void Load(const Variant& v) {
        // Feedback starts inactive, so loading does not start the show and the test decides when
        // its clock begins. Its ConstructNode lists Next, which makes Next's visibility the sign
        // that the node was completed.
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "VisualEffects", "prefab": "prefabs/ui/visual_effects.prefab.json"},
            {"name": "Building", "children": [
              {"name": "Feedback", "active": false, "components": [
                {"type": "ConstructNode", "_nodes": ["/Building/Next"]}, )" +
                       std::string(v.component) + R"(], "children": [)" + v.props + R"(]},
              {"name": "Next", "active": false, "components": [{"type": "ConstructNode"}]}]}]})");
        world.Step();
    }
    // The path is taken below /Building/ and the result is dereferenced unchecked, so it must name
    // a node that Load created.
    engine::Node& Node(const std::string& path) { return *world.Scene().Find("/Building/" + path); }
    // This is false as well when only a parent is hidden, so checks made after Show(false) use
    // ActiveSelf instead.
    bool Shown(const std::string& path) { return Node(path).ActiveInHierarchy(); }
    void Show(bool shown) { Node("Feedback").SetActive(shown); }

    testing_support::TestWorld world;
};

class EveryVariant : public FeedbackTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(EveryVariant, PlaysItsShowAndCompletesTheNodeOnlyIfItsKindDoes) {
    const Variant& v = GetParam();
    Load(v);
    Show(true);
    // The end is bracketed from both sides: for the house, with 3.5 s, the checks fall at 3.3 s
    // and 3.7 s.
    world.AdvanceGame(v.endsAfter - 0.2);
    EXPECT_FALSE(Shown("Next")) << "nothing follows before the show ends";
    world.AdvanceGame(0.4);
    EXPECT_TRUE(Shown(std::string("Feedback/") + v.shown));
    EXPECT_EQ(Shown("Next"), v.completesNode);
    EXPECT_EQ(Node("Feedback").GetComponent<game::ConstructNode>()->IsCompleted(), v.completesNode);

    Show(false);
    // ActiveSelf is the prop's own flag. Its parent is hidden here, so ActiveInHierarchy would be
    // false even if the show had left the prop switched on.
    EXPECT_FALSE(Node(std::string("Feedback/") + v.shown).ActiveSelf())
        << "hiding the object hides its props";
}

TEST_P(EveryVariant, AShowCutShortEndsThereAndReplaysFromTheStart) {
    const Variant& v = GetParam();
    Load(v);
    Show(true);
    // The cut at 0.2 s falls before the end of even the shortest show, which takes 1 s.
    world.AdvanceGame(0.2);
    Show(false);
    // The wait is longer than the whole show, so a delayed step that survived the cut would have
    // run by now.
    world.AdvanceGame(v.endsAfter + 1);
    EXPECT_FALSE(Node(std::string("Feedback/") + v.shown).ActiveSelf())
        << "no step of the cut show brings a prop back";
    EXPECT_FALSE(Node("Feedback").GetComponent<game::ConstructNode>()->IsCompleted());

    Show(true);
    // The time counts from the second start, so the full length has to pass again before the node
    // may be completed.
    world.AdvanceGame(v.endsAfter + 0.2);
    EXPECT_TRUE(Shown(std::string("Feedback/") + v.shown));
    EXPECT_EQ(Shown("Next"), v.completesNode);
}

// The variant's name becomes the suffix of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EveryVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FeedbackTest, TheHousesPeoplePopUpTogetherAndTheRibbonFollows) {
    Load(kVariants[0]);
    // The scale is read before the show starts, as the rest value that the punch is measured
    // against and must return to.
    const engine::Vec3 scale = Node("Feedback/A").LocalScale();
    Show(true);
    const char* people[] = {"Feedback/A", "Feedback/B", "Feedback/C"};
    float punched[3] = {0, 0, 0};
    // The punch moves the scale to and fro, so the largest deviation over the frames is kept; a
    // single sample could fall on a moment when it crosses the rest value.
    for (int frame = 0; frame < 12; ++frame) {  // 0.2 s
        world.Step();
        for (int i = 0; i < 3; ++i)
            punched[i] = std::max(punched[i], std::abs(Node(people[i]).LocalScale().x - scale.x));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(people[i])) << people[i];
        EXPECT_GT(punched[i], 0.01f) << people[i] << " is punched from the start";
    }
    EXPECT_TRUE(Shown("Feedback/Smoke"));
    world.AdvanceGame(1.2);  // 1.4 s
    EXPECT_FALSE(Shown("Feedback/Ribbon"));
    world.AdvanceGame(0.2);  // 1.6 s: the punch (1 s) and the pause (0.5 s) are over
    EXPECT_TRUE(Shown("Feedback/Ribbon"));
    EXPECT_NEAR(Node("Feedback/A").LocalScale().x, scale.x, 1e-3) << "the punch settles back";
}

TEST_F(FeedbackTest, TheCarDrivesInAgainFromTheStartOfItsTrajectory) {
    Load(kVariants[3]);
    Show(true);
    // One step has already moved the car a little. Over a distance of 4 in about a second, a frame
    // of 1/60 s covers roughly 0.07, well within the tolerance of 0.2.
    world.Step();
    EXPECT_NEAR(Node("Feedback/Car").Position().z, -4, 0.2);
    world.AdvanceGame(1.2);
    EXPECT_NEAR(Node("Feedback/Car").Position().z, 0, 1e-3);
    // The yaw comes from the rotation of the To point, so the car takes over the target's heading
    // as well as its position.
    EXPECT_NEAR(Node("Feedback/Car").EulerAngles().y, 90, 0.5);

    // No frame runs between hiding and showing, so the return to the origin cannot depend on an
    // update while hidden.
    Show(false);
    Show(true);
    world.Step();
    EXPECT_NEAR(Node("Feedback/Car").Position().z, -4, 0.2) << "back at the origin";
    EXPECT_NEAR(Node("Feedback/Car").EulerAngles().y, 0, 5);
}

TEST_F(FeedbackTest, TheSwingRocksAQuarterSwingASecondEitherWayForAsLongAsItIsShown) {
    Load(kVariants[2]);
    Show(true);
    world.AdvanceGame(1.0);  // the bears' punch; the rocking starts now
    // Euler angles may come back in the range 0 to 360; this maps them to a signed tilt, so 315
    // becomes -45 while 45 stays as it is.
    const auto tilt = [&] {
        float z = Node("Feedback/Pendulum").LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    world.AdvanceGame(1.0);
    // The samples one second apart read -45, 0, 45 and 0, so a whole swing takes four seconds.
    EXPECT_NEAR(tilt(), -45, 1.5);
    world.AdvanceGame(1.0);
    EXPECT_NEAR(tilt(), 0, 1.5);
    world.AdvanceGame(1.0);
    EXPECT_NEAR(tilt(), 45, 1.5);
    // The first second brings the swing back to level, and the 20 that follow are five periods of
    // four seconds, so it must be level again.
    world.AdvanceGame(1.0 + 4 * 5);  // five more whole swings
    EXPECT_NEAR(tilt(), 0, 1.5) << "it keeps rocking";

    // Half a second takes the pendulum off level, so the check after hiding cannot pass just
    // because it was level already.
    world.AdvanceGame(0.5);
    Show(false);
    // No step runs after the hide, so the hide itself has to level the pendulum.
    EXPECT_NEAR(tilt(), 0, 1e-3) << "hidden, it rests level again";
}

}  // namespace
}  // namespace construction_test
