// A node keeps its world pose between changes; whatever changes above it, or on it, must be seen
// the next time its pose is read, including the inverse used to place it in world space.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/node.h"
#include "tests/support/test_world.h"

namespace {

using engine::Node;
using engine::Quat;
using engine::Vec3;

// The world rotation and position composed from the local values, without any kept state.
Quat ComposedRotation(const Node& n) {
    return n.Parent() ? ComposedRotation(*n.Parent()) * n.LocalRotation() : n.LocalRotation();
}
engine::Mat4 ComposedMatrix(const Node& n) {
    const engine::Mat4 local =
        engine::Mat4::TRS(n.LocalPosition(), n.LocalRotation(), n.LocalScale());
    return n.Parent() ? ComposedMatrix(*n.Parent()) * local : local;
}

struct Change {
    const char* what;
    std::function<void(Node& grand, Node& parent, Node& leaf, Node& other)> apply;
};

TEST(NodePoseTest, AKeptPoseFollowsEveryChangeAboveAndOnTheNode) {
    const Change changes[] = {
        {"grandparent moved",
         [](Node& g, Node&, Node&, Node&) {
             g.SetLocalPosition({3, -1, 4});
         }},
        {"grandparent turned",
         [](Node& g, Node&, Node&, Node&) {
             g.SetLocalEulerAngles({10, 70, -20});
         }},
        {"grandparent scaled",
         [](Node& g, Node&, Node&, Node&) {
             g.SetLocalScale({2, 1, 3});
         }},
        {"parent placed in world",
         [](Node&, Node& p, Node&, Node&) {
             p.SetPosition({-5, 2, 1});
         }},
        {"parent turned in world",
         [](Node&, Node& p, Node&, Node&) {
             p.SetRotation(Quat::Euler({0, -45, 30}));
         }},
        {"leaf placed in world",
         [](Node&, Node&, Node& l, Node&) {
             l.SetPosition({1, 1, 1});
         }},
        {"leaf moved under another parent, pose kept",
         [](Node&, Node&, Node& l, Node& o) { l.SetParent(&o, true); }},
        {"leaf moved under another parent, local pose kept",
         [](Node&, Node&, Node& l, Node& o) { l.SetParent(&o, false); }},
        {"leaf's parent made a root", [](Node&, Node& p, Node&, Node&) { p.SetParent(nullptr); }},
        {"the same place written again",
         [](Node&, Node& p, Node&, Node&) { p.SetLocalPosition(p.LocalPosition()); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        testing_support::TestWorld world;
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "G", "position": [1, 2, 3], "rotation": [0, 30, 0], "children": [
                {"name": "P", "position": [0, 1, 0], "rotation": [20, 0, 0], "scale": [1, 2, 1],
                 "children": [{"name": "L", "position": [0, 0, 2], "rotation": [0, 0, 15]}]}]},
            {"name": "O", "position": [-4, 0, 0], "rotation": [0, 0, 90], "scale": [3, 3, 3]}]})");
        Node& g = *world.Scene().Find("G");
        Node& p = *g.Find("P");
        Node& l = *p.Find("L");
        Node& o = *world.Scene().Find("O");
        // Every kept part of the pose read before the change.
        (void)l.Position();
        (void)l.Rotation();
        (void)l.InverseTransformPoint({});
        (void)p.InverseTransformPoint({});

        change.apply(g, p, l, o);

        const engine::Mat4 matrix = ComposedMatrix(l);
        EXPECT_TRUE(engine::NearlyEqual(l.Position(), matrix.Translation()));
        EXPECT_TRUE(engine::NearlyEqual(l.Rotation(), ComposedRotation(l)));
        const Vec3 somewhere{0.5f, -2, 7};
        EXPECT_TRUE(engine::NearlyEqual(l.InverseTransformPoint(somewhere),
                                        matrix.Inverse().MultiplyPoint(somewhere)));
        // Placing the leaf goes through its parent's kept inverse.
        l.SetPosition(somewhere);
        EXPECT_TRUE(engine::NearlyEqual(l.Position(), somewhere));
    }
}

}  // namespace
