// The carriers of a zone: a carrier touching with several colliders is inside until its last
// one leaves, and has one routine at most, whatever order its colliders come and go in.

#include "game/player/carrier_zone.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/reflect/component_registry.h"
#include "tests/support/test_world.h"

namespace {

// An empty component is enough: the zone is a template over the carrier type, and the tests only
// need something to look up on a node and to point at weakly.
class Porter final : public engine::Component {
    ENGINE_COMPONENT(Porter)
};

// A zone whose routine for a carrier ticks once a frame until told to finish.
class PorterZone final : public engine::Component {
    ENGINE_COMPONENT(PorterZone)
public:
    game::CarrierZone<Porter> zone{*this};
    // Shared by every routine of this component, so two routines alive at once add two per frame.
    // That is what lets a test count them.
    int ticks = 0;
    // Also shared: setting it ends every running Work, and it stays set until the test clears it.
    bool finish = false;

    // Holds the carrier weakly because the node may be destroyed while the routine is suspended
    // between frames.
    engine::Routine Work(engine::Weak<Porter> carrier) {
        while (!finish) {
            ++ticks;
            co_await engine::NextFrame{};
        }
        // Reports an end the routine came to by itself. "EESF" expects the carrier to be waiting
        // afterwards, still inside but with nothing running.
        zone.Ended(carrier);
    }
};

ENGINE_REGISTER_COMPONENT(Porter)
ENGINE_REGISTER_COMPONENT(PorterZone)

class CarrierZoneTest : public ::testing::Test {
protected:
    // Bot has one collider on its own node and one on a child, Crate has a collider but no Porter,
    // and Other is a second carrier without colliders. The tests call Enter and Leave themselves
    // instead of moving nodes about.
    CarrierZoneTest() {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Zone", "components": [{"type": "PorterZone"}]},
            {"name": "Bot", "components": [{"type": "Porter"}, {"type": "SphereCollider"}],
             "children": [{"name": "Reach", "components": [{"type": "SphereCollider"}]}]},
            {"name": "Crate", "components": [{"type": "SphereCollider"}]},
            {"name": "Other", "components": [{"type": "Porter"}]}]})");
    }
    PorterZone& Zone() { return *Find("Zone")->GetComponent<PorterZone>(); }
    Porter& Bot() { return *Find("Bot")->GetComponent<Porter>(); }
    engine::Node* Find(const std::string& path) { return world.Scene().Find(path); }
    // Routines of the zone that ran in one frame.
    int TicksInAFrame() {
        // Each live routine adds one tick per frame, so the difference over one step is the number
        // of routines: 0 when stopped, 2 if a replaced one were still running.
        const int before = Zone().ticks;
        world.Step();
        return Zone().ticks - before;
    }

    testing_support::TestWorld world;
};

struct ZoneCase {
    const char* what;
    // E: a collider enters, L: a collider leaves, S: the routine is started,
    // F: the routine ends by itself. A frame passes after each.
    const char* steps;
    bool inside;
    bool waiting;
    int routines;  // routines working for the carrier afterwards
};

// GoogleTest finds this by argument-dependent lookup and shows the description instead of the raw
// bytes of the struct.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.what;
}

class ZoneSequences : public CarrierZoneTest, public ::testing::WithParamInterface<ZoneCase> {};

// For "EESL" two colliders enter, the routine starts and one collider leaves. One is still inside,
// so the carrier is contained, not waiting, and one tick comes per frame.
TEST_P(ZoneSequences, TracksTheCarrierAndItsOneRoutine) {
    const ZoneCase& c = GetParam();
    game::CarrierZone<Porter>& zone = Zone().zone;
    for (const char* step = c.steps; *step; ++step) {
        switch (*step) {
            case 'E':
                zone.Enter(Bot());
                break;
            case 'L':
                zone.Leave(Bot());
                break;
            case 'S':
                // Without this the second S of "ESFS" would find the flag still set by F, and the
                // new routine would end without a tick.
                Zone().finish = false;
                // The routine object is made before Start can look at the carrier, so in the "S"
                // case the zone is given one that it must not run.
                zone.Start(Bot(), Zone().Work(&Bot()));
                break;
            case 'F':
                // Only raises the flag; the routine sees it when it resumes during the step below.
                Zone().finish = true;
                break;
        }
        world.Step();
    }
    EXPECT_EQ(zone.Contains(Bot()), c.inside);
    EXPECT_EQ(zone.IsWaiting(Bot()), c.waiting);
    EXPECT_EQ(zone.IsRunning(Bot()), c.routines > 0);
    // Comes last because it advances the world by a frame; the checks above see the state right
    // after the steps.
    EXPECT_EQ(TicksInAFrame(), c.routines);
}

INSTANTIATE_TEST_SUITE_P(
    CarrierZone, ZoneSequences,
    ::testing::Values(ZoneCase{"one collider in, routine started", "ES", true, false, 1},
                      ZoneCase{"starting does not count a collider out", "EESL", true, false, 1},
                      ZoneCase{"the last collider out stops the routine", "EESLL", false, false, 0},
                      ZoneCase{"a second start replaces the first", "ESS", true, false, 1},
                      ZoneCase{"a routine that ends leaves the carrier waiting", "EESF", true, true,
                               0},
                      ZoneCase{"a waiting carrier can start again", "ESFS", true, false, 1},
                      ZoneCase{"in and out again, then back in: waiting", "ESLE", true, true, 0},
                      ZoneCase{"a start for a carrier outside does nothing", "S", false, false, 0},
                      ZoneCase{"a leave without an enter is ignored", "LES", true, false, 1},
                      ZoneCase{"leaving while the routine runs stops it", "ESL", false, false, 0}),
    [](const auto& p) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, so two descriptions must differ in more than spaces and punctuation.
        for (const char* c = p.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Enter is true only for the first collider in and Leave only for the last one out, so a caller
// can act once per visit.
TEST_F(CarrierZoneTest, EnterAndLeaveSayWhenTheCarrierComesAndGoes) {
    game::CarrierZone<Porter>& zone = Zone().zone;
    EXPECT_TRUE(zone.Enter(Bot()));
    EXPECT_FALSE(zone.Enter(Bot())) << "a second collider of a carrier already inside";
    EXPECT_FALSE(zone.Leave(Bot()));
    EXPECT_TRUE(zone.Leave(Bot()));
    EXPECT_FALSE(zone.Leave(Bot())) << "gone already";
    EXPECT_TRUE(zone.Empty());
}

TEST_F(CarrierZoneTest, ACollidersCarrierIsOnItsNodeOrAbove) {
    using Zone = game::CarrierZone<Porter>;
    EXPECT_EQ(Zone::CarrierOf(*Find("Bot")->GetComponent<engine::Collider>()), &Bot());
    EXPECT_EQ(Zone::CarrierOf(*Find("Bot/Reach")->GetComponent<engine::Collider>()), &Bot());
    EXPECT_EQ(Zone::CarrierOf(*Find("Crate")->GetComponent<engine::Collider>()), nullptr);
}

// No Leave is called for the destroyed Bot. The zone has to drop the dead entry itself, or Other
// would not count as the first in and Count would be 2.
TEST_F(CarrierZoneTest, ACarrierDestroyedInsideMakesRoomForTheNext) {
    game::CarrierZone<Porter>& zone = Zone().zone;
    zone.Enter(Bot());
    zone.Start(Bot(), Zone().Work(&Bot()));
    world.Scene().DestroyImmediate(*Find("Bot"));
    EXPECT_TRUE(zone.Enter(*Find("Other")->GetComponent<Porter>()));
    EXPECT_EQ(zone.Count(), 1U);
}

}  // namespace
