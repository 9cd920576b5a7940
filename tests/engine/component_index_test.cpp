// The scene's index of components by type must answer exactly what a walk over the whole scene
// would, whatever happened to the scene since the type was first asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "tests/support/test_world.h"

namespace {

// Not a component: found through a cross-cast.
class Tagged {
public:
    // Having a virtual function makes the class polymorphic, which a cross-cast from a component
    // to this unrelated base needs at run time.
    virtual ~Tagged() = default;
};

// A base never placed itself: found through the types derived from it.
class Shape : public engine::Component {};
class Square final : public Shape, public Tagged {
    ENGINE_COMPONENT(Square)
};
class Circle final : public Shape {
    ENGINE_COMPONENT(Circle)
};
class Spawning final : public engine::Component {
    ENGINE_COMPONENT(Spawning)
public:
    int spawn = 0;  // squares each visit adds to this node
};
// Registered under these names so that scene text can place them by "type".
ENGINE_REGISTER_COMPONENT(Square)
ENGINE_REGISTER_COMPONENT(Circle)
ENGINE_REGISTER_COMPONENT(Spawning)

// What a walk over every node finds, active in the scene unless includeInactive.
template <class T>
std::vector<T*> Walk(const engine::Scene& scene, bool includeInactive) {
    // One list is handed to every root in turn, so each call has to add to it. Sorting by address
    // then drops the order, because the walk follows the tree while the index follows
    // registration; only membership is compared.
    std::vector<T*> out;
    for (const auto& root : scene.Roots()) root->GetComponentsInChildren<T>(out, includeInactive);
    std::sort(out.begin(), out.end());
    return out;
}

template <class T>
std::vector<T*> Indexed(const engine::Scene& scene, bool includeInactive) {
    std::vector<T*> out = scene.FindObjectsOfType<T>(includeInactive);
    std::sort(out.begin(), out.end());
    return out;
}

// Compares the index with the walk for every type, active only and all.
void ExpectExact(const engine::Scene& scene, const std::string& after) {
    // Asking for a type here also brings its index into being, so from the first call on, every
    // later change has to be carried into all five of them. They cover a concrete type, an
    // abstracting base, a class reached by cross-cast and Component itself.
    SCOPED_TRACE(after);
    for (bool all : {false, true}) {
        EXPECT_EQ(Indexed<Shape>(scene, all), Walk<Shape>(scene, all)) << "all: " << all;
        EXPECT_EQ(Indexed<Square>(scene, all), Walk<Square>(scene, all)) << "all: " << all;
        EXPECT_EQ(Indexed<Circle>(scene, all), Walk<Circle>(scene, all)) << "all: " << all;
        EXPECT_EQ(Indexed<Tagged>(scene, all), Walk<Tagged>(scene, all)) << "all: " << all;
        EXPECT_EQ(Indexed<engine::Component>(scene, all), Walk<engine::Component>(scene, all))
            << "all: " << all;
    }
}

class ComponentIndexTest : public ::testing::Test {
public:  // the change table's functions reach in
    testing_support::TestWorld world;
    engine::Scene& Scene() { return world.Scene(); }
    engine::Node& At(const char* path) { return *Scene().Find(path); }

    void SetUp() override {
        // Three squares and two circles. B is inactive, which hides its own circle and the square
        // of its child B1 from searches for active objects only.
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "A", "components": [{"type": "Square"}, {"type": "Circle"}],
             "children": [{"name": "A1", "components": [{"type": "Square"}]}]},
            {"name": "B", "active": false, "components": [{"type": "Circle"}],
             "children": [{"name": "B1", "components": [{"type": "Square"}]}]}]})");
        world.Step();
    }
};

TEST_F(ComponentIndexTest, StaysExactThroughEveryChangeToTheScene) {
    // Only some types are asked for before the changes: the others are built afterwards.
    ASSERT_EQ(Scene().FindObjectsOfType<Square>().size(), 2u);
    // The third square is B1's, whose own node is active but whose parent is not.
    ASSERT_EQ(Scene().FindObjectsOfType<Square>(true).size(), 3u);
    ExpectExact(Scene(), "load");

    // A plain function pointer is enough because the lambdas capture nothing; the fixture comes in
    // as the argument.
    struct Case {
        const char* what;
        void (*change)(ComponentIndexTest&);
    };
    // The cases run in this order on one scene and build on each other: the node C created early
    // is the one destroyed at once later, B is activated before it is destroyed, and D is built
    // before it is kept across loads. Moving or removing one changes what the later ones find.
    const Case cases[] = {
        {"a component added to a live node",
         [](ComponentIndexTest& t) { t.At("A/A1").AddComponent<Circle>(); }},
        {"a node created with components",
         [](ComponentIndexTest& t) {
             // This node is live from the start, so its components must enter the index one by one
             // as they are added.
             engine::Node* n = t.Scene().CreateNode("C", &t.At("A"));
             n->AddComponent<Square>();
             n->AddComponent<Spawning>();
         }},
        {"a node built, then made live",
         [](ComponentIndexTest& t) {
             Circle* built = t.Scene().BuildNode("D")->AddComponent<Circle>();
             // A built node can already be found by its path, yet its components must stay out of
             // the index, even when inactive ones are asked for, until MakeLive.
             const std::vector<Circle*> before = t.Scene().FindObjectsOfType<Circle>(true);
             EXPECT_EQ(std::count(before.begin(), before.end(), built), 0) << "not live yet";
             t.Scene().MakeLive(t.At("D"));
         }},
        {"a parent deactivated", [](ComponentIndexTest& t) { t.At("A").SetActive(false); }},
        {"a parent activated", [](ComponentIndexTest& t) { t.At("B").SetActive(true); }},
        {"the first parent back", [](ComponentIndexTest& t) { t.At("A").SetActive(true); }},
        {"a component destroyed",
         [](ComponentIndexTest& t) {
             t.Scene().Destroy(*t.At("A").GetComponent<Circle>());
             // A step is run after Destroy so that the removal is complete before comparing.
             // DestroyImmediate below goes without one.
             t.world.Step();
         }},
        {"a node with children destroyed",
         [](ComponentIndexTest& t) {
             t.Scene().Destroy(t.At("B"));
             t.world.Step();
         }},
        {"a node destroyed at once",
         [](ComponentIndexTest& t) { t.Scene().DestroyImmediate(t.At("A/C")); }},
        {"a node kept across loads",
         [](ComponentIndexTest& t) { t.world.Engine().KeepAcrossLoads(t.At("D")); }},
    };
    for (const Case& c : cases) {
        c.change(*this);
        ExpectExact(Scene(), c.what);
        // The last case moves a node from one scene to the other, so both indexes have to agree
        // with their walks.
        ExpectExact(world.Engine().PersistentScene(), c.what);
    }
}

TEST_F(ComponentIndexTest, MeetsObjectsInTheOrderTheyRegistered) {
    engine::Node& a = At("A");
    Shape* first = a.GetComponent<Square>();
    ASSERT_EQ(Scene().FindObjectOfType<Shape>(), first);
    // Added later to a node earlier in the tree: still met after the ones loaded before it.
    Circle* late = a.AddComponent<Circle>();
    const std::vector<Shape*> shapes = Scene().FindObjectsOfType<Shape>();
    // A's square and circle, A1's square and the late circle. B's two shapes are inactive and left
    // out.
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes.front(), first);
    EXPECT_EQ(shapes.back(), late);
    // The predicate turns down A's original circle, which comes first, so the search has to go on
    // past a match by type.
    EXPECT_EQ(Scene().FindObjectOfType<Circle>([late](const Circle& c) { return &c == late; }),
              late);
}

TEST_F(ComponentIndexTest, AVisitThatAddsObjectsOfItsTypeSeesOnlyThoseBeforeIt) {
    At("A").AddComponent<Spawning>()->spawn = 2;
    int visits = 0;
    // The objects added during the visit have a spawn of 0, so they would add nothing themselves
    // but would raise the visit count to 3. The index grows while it is being gone through, which
    // must neither break the loop nor lengthen it.
    Scene().ForEachObjectOfType<Spawning>([&](Spawning& s) {
        ++visits;
        for (int i = 0; i < s.spawn; ++i)
            Scene().CreateNode("Spawned", &s.GetNode())->AddComponent<Spawning>();
    });
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(Scene().FindObjectsOfType<Spawning>().size(), 3u);
    ExpectExact(Scene(), "visit");
}

TEST_F(ComponentIndexTest, ANewSceneStartsFromItsOwnObjects) {
    // Builds the circle index before the scene changes; an index left over from the old scene
    // would still find one afterwards.
    ASSERT_NE(Scene().FindObjectOfType<Circle>(true), nullptr);
    world.Engine().KeepAcrossLoads(At("A"));
    const std::string file = ::testing::TempDir() + "component_index_test.scene.json";
    // The temporary stream closes at the end of the statement, so the text is fully written before
    // Load reads the file.
    std::ofstream(file) << R"({"name": "component_index_test", "nodes": [
        {"name": "E", "components": [{"type": "Square"}]}]})";
    ASSERT_EQ(world.Load(file), "");
    EXPECT_EQ(Scene().FindObjectOfType<Circle>(true), nullptr);
    EXPECT_EQ(Scene().FindObjectsOfType<Square>().size(), 1u);
    ExpectExact(Scene(), "another scene");
    ExpectExact(world.Engine().PersistentScene(), "another scene");
    // A was kept together with its child: its square, its circle and A1's square. B and its shapes
    // went with the old scene.
    EXPECT_EQ(world.Engine().PersistentScene().FindObjectsOfType<Shape>().size(), 3u);
}

}  // namespace
