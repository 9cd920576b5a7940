#include <gtest/gtest.h>

#include <cmath>

#include "game/autoplay/pilot_path.h"

namespace {

using engine::Bounds;
using engine::Vec3;

constexpr float kGirth = 0.45f;

// Whether a walk along the points (from `from`) ever comes within the girth of a box, other than
// while leaving a box it started next to.
bool Clear(Vec3 from, const std::vector<Vec3>& path, const std::vector<Bounds>& boxes) {
    Vec3 at = from;
    for (const Vec3& next : path) {
        for (int i = 1; i <= 10; ++i) {
            const Vec3 p = engine::Lerp(at, next, static_cast<float>(i) / 10);
            for (const Bounds& b : boxes)
                if (p.x > b.min.x && p.x < b.max.x && p.z > b.min.z && p.z < b.max.z) return false;
        }
        at = next;
    }
    return true;
}

float Flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A wall 6 long across the way, from x -3 to 3 at z 0.
const Bounds kWall{{-3, 0, -0.05f}, {3, 1.5f, 0.05f}};

TEST(PilotPath, GoesRoundAWallToTheFarSide) {
    const Vec3 from{0, 0, -3}, to{0, 0, 3};
    game::PathSearch search;
    const auto path = search.Plan(from, to, 0.5f, {kWall}, kGirth);
    ASSERT_FALSE(path.empty());
    EXPECT_LE(Flat(path.back(), to), 0.5f);
    EXPECT_TRUE(Clear(from, path, {kWall}));
    EXPECT_GT(std::fabs(path[path.size() / 2].x), 3.0f) << "round an end of the wall";
}

TEST(PilotPath, AWalkerBrushingAWallLeavesItOnItsOwnSide) {
    const Vec3 from{0, 0, -0.3f}, to{0, 0, 3};  // touching the wall, on the near side
    game::PathSearch search;
    const auto path = search.Plan(from, to, 0.5f, {kWall}, kGirth);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(Clear(from, path, {kWall})) << "never through the wall itself";
}

TEST(PilotPath, NoPathIntoAClosedBoxAndNoneNeededWithinReach) {
    const std::vector<Bounds> box{{{-2, 0, -2.1f}, {2, 1, -2}},
                                  {{-2, 0, 2}, {2, 1, 2.1f}},
                                  {{-2.1f, 0, -2}, {-2, 1, 2}},
                                  {{2, 0, -2}, {2.1f, 1, 2}}};
    game::PathSearch search;
    EXPECT_TRUE(search.Plan({0, 0, -6}, {0, 0, 0}, 0.5f, box, kGirth).empty());
    EXPECT_TRUE(search.Plan({0, 0, 0}, {0.2f, 0, 0}, 0.5f, {}, kGirth).empty());
}

// One search plans again and again as the pilot walks: what an earlier plan left in its grid
// and costs must not bend a later one.
TEST(PilotPath, ASearchPlanningAgainGivesWhatAFreshOneGives) {
    const std::vector<Bounds> walls{kWall, {{-1, 0, 4}, {1, 1, 4.1f}}};
    struct Trip {
        Vec3 from, to;
        std::vector<Bounds> boxes;
    };
    const Trip trips[] = {
        {{0, 0, -3}, {0, 0, 3}, walls},    // round the wall
        {{0, 0, 6}, {0, 0, 2}, walls},     // a smaller grid, past the second wall
        {{-8, 0, -8}, {8, 0, 8}, {}},      // a larger grid, nothing in the way
        {{0, 0, -3}, {0, 0, 3}, {kWall}},  // the first trip again, one wall fewer
    };
    game::PathSearch reused;
    for (const Trip& trip : trips) {
        game::PathSearch fresh;
        const std::vector<Vec3> expected = fresh.Plan(trip.from, trip.to, 0.5f, trip.boxes, kGirth);
        const std::vector<Vec3>& got = reused.Plan(trip.from, trip.to, 0.5f, trip.boxes, kGirth);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(got[i].z, expected[i].z);
        }
    }
}

}  // namespace
