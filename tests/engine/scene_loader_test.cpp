/*
 * Feeds scene JSON to the loader and checks what arrives in a component, which files are refused
 * and how references resolve. Basket and its Slot record describe their fields in Reflect tables,
 * from which the loader takes names, defaults and whether a reference may be left out. Load gives
 * back an error text that is empty on success, so tests of good files compare it with "" and tests
 * of bad ones search it for pieces. The later tests copy a live node, place prefabs with overrides
 * and validate the content files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/reflect/component_registry.h"
#include "engine/reflect/scene_loader.h"
#include "tests/support/test_world.h"

namespace loader_test {

// Pear is 3 and not 1, so code that mistook the position in the entry table for the value would be
// caught.
enum class Fruit { Apple = 0, Pear = 3 };

}  // namespace loader_test

// Stands between two halves of loader_test because a specialization of an engine template cannot
// be declared inside an unrelated namespace. It has to come before the Reflect tables that use
// Fruit.
template <>
struct engine::EnumTraits<loader_test::Fruit> {
    static constexpr std::string_view kName = "Fruit";
    // These names are the spellings the JSON uses, and the error for an unknown fruit lists them
    // in this order, as "Apple, Pear".
    static constexpr EnumEntry<loader_test::Fruit> kEntries[] = {
        {loader_test::Fruit::Apple, "Apple"}, {loader_test::Fruit::Pear, "Pear"}};
};

namespace loader_test {

// A plain record that lives only as a list element inside Basket. Its members have no
// initializers; the values come from the table, so an empty {} in the JSON becomes one Apple with
// a null parent.
struct Slot {
    static constexpr std::string_view kRecordName = "Slot";
    Fruit fruit;
    int amount;
    engine::Node* parent;
    template <class F>
    static void Reflect(F& f) {
        f.Add("fruit", &Slot::fruit, Fruit::Apple);
        f.Add("amount", &Slot::amount, 1);
        // Optional, so an element may leave the parent out and get null instead of an error.
        f.Add("parent", &Slot::parent).Optional();
    }
};

// Holds scalars, text, a vector, a colour, an enum, references to a node and to another component,
// and lists of numbers and records. As in Slot, the members carry no initializers and rely on the
// defaults in Reflect.
class Basket final : public engine::Component {
    ENGINE_COMPONENT(Basket)
public:
    int _count;
    float _speed;
    bool _open;
    std::string _label;
    engine::Vec3 _offset;
    engine::Color _tint;
    Fruit _fruit;
    engine::Node* _target;
    Basket* _next;
    std::vector<int> _sizes;
    std::vector<Slot> _slots;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_count", &Basket::_count, 15);
        f.Add("_speed", &Basket::_speed, 0.5f);
        f.Add("_open", &Basket::_open);
        f.Add("_label", &Basket::_label, std::string("none"));
        f.Add("_offset", &Basket::_offset);
        f.Add("_tint", &Basket::_tint, engine::Color::White());
        f.Add("_fruit", &Basket::_fruit, Fruit::Apple);
        // Not optional, so a Basket without a target is refused. That is why the scenes here that
        // should load give each Basket a _target, even when the test is about something else.
        f.Add("_target", &Basket::_target);
        f.Add("_next", &Basket::_next).Optional();
        f.Add("_sizes", &Basket::_sizes);
        f.Add("_slots", &Basket::_slots);
        // A rule on the value that the field's type cannot express: -1 is a valid int and passes
        // the type check, but is refused here. The field name given to Fail is what the error text
        // shows.
        f.Check([](const Basket& b, engine::CheckReport& report) {
            if (b._count < 0) report.Fail("_count", "must not be negative");
        });
    }
};
ENGINE_REGISTER_COMPONENT(Basket)

class SceneLoaderTest : public ::testing::Test {
protected:
    // The JSON is passed as text, so no such file has to exist; the name serves to label errors,
    // and the refusal tests look for it.
    std::string Load(const std::string& json) {
        return engine::LoadSceneText(world.Scene(), json, "basket.scene.json");
    }
    testing_support::TestWorld world;
};

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldAndAppliesDefaults) {
    // A refers to B, which comes later in the file, so references can be resolved only once the
    // nodes and components exist. The paths come both with a leading slash and without, and the
    // second slot is an empty record.
    ASSERT_EQ(Load(R"({"name": "t", "nodes": [
        {"name": "Shelf", "children": [{"name": "Spot"}]},
        {"name": "A", "tag": "Player", "layer": 3, "components": [{"type": "Basket",
            "_count": 4, "_speed": 2.5, "_open": true, "_label": "fruit", "_offset": [1, 2, 3],
            "_tint": "#FF800080", "_fruit": "Pear", "_target": "Shelf/Spot", "_next": "B",
            "_sizes": [1, 2, 3],
            "_slots": [{"fruit": "Pear", "amount": 5, "parent": "/Shelf"}, {}]}]},
        {"name": "B", "components": [{"type": "Basket", "_target": "A"}]}]})"),
              "");
    auto* a = world.Scene().Find("A")->GetComponent<Basket>();
    auto* b = world.Scene().Find("B")->GetComponent<Basket>();
    EXPECT_EQ(a->_count, 4);
    EXPECT_FLOAT_EQ(a->_speed, 2.5f);
    EXPECT_TRUE(a->_open);
    EXPECT_EQ(a->_label, "fruit");
    EXPECT_EQ(a->_offset, (engine::Vec3{1, 2, 3}));
    // The colour text is red, green, blue, alpha in hex pairs: #FF800080 has 80 for green and
    // alpha, and hex 80 is 128, so both come to 128/255, about 0.502.
    EXPECT_NEAR(a->_tint.g, 128.0 / 255, 1e-6);
    EXPECT_NEAR(a->_tint.a, 128.0 / 255, 1e-6);
    EXPECT_EQ(a->_fruit, Fruit::Pear);
    EXPECT_EQ(a->_target, world.Scene().Find("Shelf/Spot"));
    EXPECT_EQ(a->_next, b);
    EXPECT_EQ(a->_sizes, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(a->_slots.size(), 2u);
    EXPECT_EQ(a->_slots[0].amount, 5);
    EXPECT_EQ(a->_slots[0].parent, world.Scene().Find("Shelf"));
    EXPECT_EQ(a->_slots[1].amount, 1) << "record defaults";
    EXPECT_EQ(world.Scene().Find("A")->Tag(), "Player");
    // B sets only its target: every other field has the table's default.
    EXPECT_EQ(b->_count, 15);
    EXPECT_FLOAT_EQ(b->_speed, 0.5f);
    EXPECT_EQ(b->_label, "none");
    EXPECT_EQ(b->_next, nullptr);
}

// One refused scene: a title that also becomes the test's name, the text that goes inside the
// "nodes" array, and the pieces the message must contain.
struct BadFile {
    const char* what;
    const char* nodes;
    std::vector<const char*> expected;  // every piece must appear in the error
};

class SceneLoaderErrors : public SceneLoaderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneLoaderErrors, RefusesTheFileNamingWhereAndWhat) {
    const BadFile& bad = GetParam();
    // Adds the scene around the nodes, so a case can hold several objects separated by commas, as
    // the one with both A and B does.
    const std::string error = Load(std::string(R"({"name": "t", "nodes": [)") + bad.nodes + "]}");
    for (const char* piece : bad.expected) EXPECT_NE(error.find(piece), std::string::npos) << error;
    EXPECT_NE(error.find("basket.scene.json"), std::string::npos) << error;
    // Loading is all or nothing: nodes that were fine themselves, such as the parent P in some
    // cases, must not stay in the scene either.
    EXPECT_TRUE(world.Scene().Roots().empty()) << "a refused file leaves nothing behind";
}

// Each case is meant to fail for one reason. Cases about another field of a Basket therefore still
// give a valid _target, since leaving it out is an error of its own and could hide the one under
// test. Nested objects check that the message gives the whole path, as in 'P/A', and the list case
// that it gives the index and inner field, as in '_slots[0].fruit'.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrors,
    ::testing::Values(
        BadFile{"unknown component",
                R"({"name": "A", "components": [{"type": "Baskit"}]})",
                {"object 'A'", "unknown component 'Baskit'", "Basket"}},
        BadFile{
            "unknown field",
            R"({"name": "P", "children": [{"name": "A", "components": [{"type": "Basket", "_cuont": 1, "_target": "/P"}]}]})",
            {"object 'P/A'", "field '_cuont'", "unknown field of Basket"}},
        BadFile{
            "wrong type",
            R"({"name": "A", "components": [{"type": "Basket", "_count": "many", "_target": "A"}]})",
            {"object 'A'", "field '_count'", "whole number", "\"many\""}},
        BadFile{
            "fraction for an int",
            R"({"name": "A", "components": [{"type": "Basket", "_count": 1.5, "_target": "A"}]})",
            {"field '_count'", "whole number"}},
        BadFile{
            "unknown enum",
            R"({"name": "A", "components": [{"type": "Basket", "_fruit": "Plum", "_target": "A"}]})",
            {"field '_fruit'", "unknown Fruit", "Plum", "Apple, Pear"}},
        BadFile{"dangling reference",
                R"({"name": "A", "components": [{"type": "Basket", "_target": "Nowhere"}]})",
                {"object 'A'", "field '_target'", "'Nowhere' finds no object"}},
        BadFile{
            "component missing on target",
            R"({"name": "A", "components": [{"type": "Basket", "_target": "A", "_next": "B"}]}, {"name": "B"})",
            {"field '_next'", "has no Basket"}},
        BadFile{"null for a required reference",
                R"({"name": "A", "components": [{"type": "Basket", "_target": null}]})",
                {"field '_target'", "not optional"}},
        BadFile{
            "bad list element",
            R"({"name": "A", "components": [{"type": "Basket", "_target": "A", "_slots": [{"fruit": "Kiwi"}]}]})",
            {"field '_slots[0].fruit'", "unknown Fruit"}},
        BadFile{"required reference left out",
                R"({"name": "P", "children": [{"name": "A", "components": [{"type": "Basket"}]}]})",
                {"object 'P/A'", "component Basket", "field '_target'", "a reference is required"}},
        BadFile{
            "check declared with the field table",
            R"({"name": "A", "components": [{"type": "Basket", "_count": -1, "_target": "A"}]})",
            {"object 'A'", "component Basket", "field '_count'", "must not be negative"}},
        BadFile{"unknown node key",
                R"({"name": "A", "postion": [0, 0, 0]})",
                {"object 'A'", "postion"}},
        BadFile{"misspelt node key in an override",
                R"({"name": "A", "prefab": "prefabs/buildings/item_counter.prefab.json",
                    "overrides": {"Panel": {"positon": [0, 1, 0]}}})",
                {"object 'A/Panel'", "'positon'", "no component of this type", "node key"}},
        BadFile{"override of a child the prefab lacks",
                R"({"name": "A", "prefab": "prefabs/buildings/item_counter.prefab.json",
                    "overrides": {"Pannel": {"active": false}}})",
                {"object 'A'", "no child 'Pannel'"}},
        BadFile{"missing prefab",
                R"({"name": "A", "prefab": "prefabs/none.prefab.json"})",
                {"object 'A'", "prefabs/none.prefab.json"}}),
    [](const auto& testInfo) {
        // Test names may hold only letters, digits and underscores, so "unknown field" becomes
        // "unknown_field". Titles must stay free of other punctuation and differ from one another.
        std::string name = testInfo.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(SceneLoaderTest, MalformedJsonNamesLineAndColumn) {
    // The line break puts the stray comma on the second line, so a reader that did not count lines
    // would report the wrong one.
    const std::string error = Load("{\"name\": \"t\",\n \"nodes\": [,]}");
    EXPECT_NE(error.find("basket.scene.json: line 2"), std::string::npos) << error;
}

TEST_F(SceneLoaderTest, CopyOfALiveNodeRemapsInnerReferencesAndKeepsOuterOnes) {
    // Lid points at the crate itself and at a component on its sibling, both inside the part to be
    // copied; Box points at a node outside it.
    ASSERT_EQ(Load(R"({"name": "t", "nodes": [
        {"name": "Outside"},
        {"name": "Crate", "children": [
            {"name": "Lid", "components": [{"type": "Basket", "_target": "/Crate", "_next": "/Crate/Box"}]},
            {"name": "Box", "components": [{"type": "Basket", "_target": "/Outside"}]}]}]})"),
              "");
    engine::Node* copy = engine::Instantiate(*world.Scene().Find("Crate"));
    ASSERT_NE(copy, nullptr);
    auto* lid = copy->Find("Lid")->GetComponent<Basket>();
    // The path /Crate still names the original in the scene, so looking the path up again would
    // give the wrong node. The reference must follow the copied object instead.
    EXPECT_EQ(lid->_target, copy);
    EXPECT_EQ(lid->_next, copy->Find("Box")->GetComponent<Basket>());
    EXPECT_EQ(copy->Find("Box")->GetComponent<Basket>()->_target, world.Scene().Find("Outside"));
}

// A template refers to its own objects relative to itself; each instance changes a few things
// of its copy and adds objects inside it.
TEST_F(SceneLoaderTest, TemplateInstancesKeepTheirOwnReferencesAndTakeOverrides) {
    const auto dir = std::filesystem::temp_directory_path() / "brickhaul_template_test";
    std::filesystem::create_directories(dir);
    const std::string stage = (dir / "stage.prefab.json").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the loader reads it. Its target, Points/Start, is written relative to the prefab's
    // root.
    std::ofstream(stage) << R"({"name": "Stage", "components": [
        {"type": "Basket", "_target": "Points/Start", "_count": 2}],
        "children": [{"name": "Points", "children": [{"name": "Start", "position": [1, 0, 0]}]},
                     {"name": "Sub", "active": false}]})";
    // Builds one placed prefab whose numbers all follow n. The digits are joined to the text after
    // them, so n = 1 gives the position [10, 0, 0] and n = 2 gives [20, 0, 0]. In the overrides
    // "." means the root of the instance and other keys are paths below it.
    auto instance = [&](const std::string& name, int n) {
        const std::string count = std::to_string(n);
        return R"({"name": ")" + name + R"(", "prefab": ")" + stage + R"(", "position": [)" +
               count + R"(0, 0, 0], "overrides": {
            ".": {"Basket": {"_count": )" +
               count + R"(, "_next": "/Other"}},
            "Points/Start": {"position": [0, 0, )" +
               count + R"(], "tag": "Respawn"},
            "Sub": {"active": true, "children": [{"name": "House",
                "components": [{"type": "Basket", "_target": "/Other"}]}]}}})";
    };
    ASSERT_EQ(Load(R"({"name": "t", "nodes": [{"name": "Other", "components": [
        {"type": "Basket", "_target": "Other"}]}, )" +
                   instance("One", 1) + ", " + instance("Two", 2) + "]}"),
              "");
    // The prefab is needed only while loading; the checks below read the live scene.
    std::filesystem::remove_all(dir);
    engine::Node* other = world.Scene().Find("Other");
    for (const auto& [name, n] : {std::pair{"One", 1}, std::pair{"Two", 2}}) {
        SCOPED_TRACE(name);
        engine::Node* root = world.Scene().Find(name);
        ASSERT_NE(root, nullptr);
        auto* basket = root->GetComponent<Basket>();
        engine::Node* start = root->Find("Points/Start");
        EXPECT_EQ(basket->_target, start) << "its own spawn point, not the other instance's";
        EXPECT_EQ(basket->_count, n);
        EXPECT_EQ(basket->_next, other->GetComponent<Basket>());
        // The override replaces the whole position: the template's x of 1 is gone and z is n.
        EXPECT_EQ(start->LocalPosition(), (engine::Vec3{0, 0, static_cast<float>(n)}));
        EXPECT_EQ(start->Tag(), "Respawn");
        // The template has Sub inactive, so this can be true only through the override.
        EXPECT_TRUE(root->Find("Sub")->ActiveSelf());
        engine::Node* house = root->Find("Sub/House");
        ASSERT_NE(house, nullptr) << "children of an override go inside that child";
        EXPECT_EQ(house->GetComponent<Basket>()->_target, other) << "scene paths stay the scene's";
    }
}

TEST_F(SceneLoaderTest, AnOverrideOfAListOfReferencesReplacesThePrefabsList) {
    // The prefab's own list is read first; the override's longer list reallocates it, and the
    // prefab's references must not be written into the storage it leaves.
    const auto dir = std::filesystem::temp_directory_path() / "brickhaul_list_override_test";
    std::filesystem::create_directories(dir);
    const std::string yard = (dir / "yard.prefab.json").string();
    // The prefab's list has a single slot that points at A, so a reference left over from it would
    // show up as A.
    std::ofstream(yard) << R"({"name": "Yard", "components": [
        {"type": "Basket", "_target": "A", "_slots": [{"parent": "A"}]}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})";
    // Paths in an override are read from the scene, hence "Yard/B", while the prefab's own "A" is
    // relative to its root. The last element names no parent, to show that nothing from the old
    // list fills it in.
    ASSERT_EQ(Load(R"({"name": "t", "nodes": [{"name": "Yard", "prefab": ")" + yard +
                   R"(", "overrides": {".": {"Basket": {"_slots": [
                       {"parent": "Yard/B"}, {"parent": "Yard/C"}, {"parent": "Yard/D"}, {"amount": 4}]}}}}]})"),
              "");
    std::filesystem::remove_all(dir);
    engine::Node* root = world.Scene().Find("Yard");
    const auto& slots = root->GetComponent<Basket>()->_slots;
    ASSERT_EQ(slots.size(), 4u);
    // Slot 0 is the place the prefab's reference to A was meant for, so B here shows that the
    // override won.
    EXPECT_EQ(slots[0].parent, root->Find("B"));
    EXPECT_EQ(slots[1].parent, root->Find("C"));
    EXPECT_EQ(slots[2].parent, root->Find("D"));
    EXPECT_EQ(slots[3].parent, nullptr);
    EXPECT_EQ(slots[3].amount, 4);
}

TEST_F(SceneLoaderTest, EveryContentFileValidates) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(BRICKHAUL_CONTENT_DIR)) {
        const std::string path = entry.path().string();
        // Chosen by the full double ending, so other JSON files in the tree are skipped.
        if (!path.ends_with(".scene.json") && !path.ends_with(".prefab.json")) continue;
        ++checked;
        // EXPECT rather than ASSERT, so one run lists every invalid file and not just the first.
        EXPECT_EQ(engine::ValidateContentFile(path), "") << path;
    }
    // An empty directory would otherwise pass without a single file having been checked.
    EXPECT_GT(checked, 0);
}

}  // namespace loader_test
