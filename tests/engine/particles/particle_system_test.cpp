// Particle systems: emission by rate and bursts, play/stop/pause, the fixed pool, spaces.

#include <gtest/gtest.h>

#include <string>

#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "tests/support/test_world.h"

namespace {

using namespace engine;

// Holds a world of its own for each test, stepped only by the test, so particle ages follow from
// the game time asked for.
class ParticlesTest : public ::testing::Test {
protected:
    // One system on a node "Fx" at (0, 1, 0); `fields` are the component's members.
    ParticleSystem& Make(const std::string& fields) {
        // The fields are put in right after a comma, so they must hold at least one member and
        // must not end in a comma.
        world.LoadText(R"({"name": "t", "nodes": [{"name": "Fx", "position": [0, 1, 0],
            "components": [{"type": "ParticleSystem", )" +
                       fields + "}]}]}");
        return *world.Scene().Find("Fx")->GetComponent<ParticleSystem>();
    }
    testing_support::TestWorld world;
};

TEST_F(ParticlesTest, TheRateEmitsSteadilyWhileLooping) {
    // A life of 10 s outlasts the test, so the number alive equals the number emitted: 30 a
    // second, give or take one at the frame boundary.
    ParticleSystem& fx = Make(R"("_rateOverTime": 30, "_startLifetime": [10, 10])");
    world.AdvanceGame(1);
    EXPECT_NEAR(static_cast<int>(fx.Particles().size()), 30, 1);
    world.AdvanceGame(1);
    EXPECT_NEAR(static_cast<int>(fx.Particles().size()), 60, 1) << "a new cycle goes on emitting";
    EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(ParticlesTest, AOneShotBurstsThenStopsPlayingWhenItsLastParticleDies) {
    // Particles live 1 s, so the last three, born at 0.25, die at about 1.25. The checks fall at
    // about 0.25 with 5 + 3 alive, at 0.75 when the 0.5 s of emission are over, and at 1.35 when
    // all are gone.
    ParticleSystem& fx = Make(R"("_looping": false, "_rateOverTime": 0, "_duration": 0.5,
        "_bursts": [{"time": 0, "count": 5}, {"time": 0.25, "count": 3}],
        "_startLifetime": [1, 1])");
    world.Step();
    EXPECT_EQ(fx.Particles().size(), 5u) << "the burst at 0 comes in the first frame";
    world.AdvanceGame(0.25);
    EXPECT_EQ(fx.Particles().size(), 8u);
    world.AdvanceGame(0.5);
    EXPECT_TRUE(fx.IsPlaying()) << "emission is over but particles live";
    EXPECT_FALSE(fx.IsEmitting());
    world.AdvanceGame(0.6);
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(ParticlesTest, PlayingAFinishedCycleAgainReplaysItAlongsideTheLiveParticles) {
    ParticleSystem& fx = Make(R"("_looping": false, "_playOnEnable": false, "_rateOverTime": 0,
        "_duration": 0.1, "_bursts": [{"count": 4}], "_startLifetime": [1, 1])");
    fx.Play();
    world.AdvanceGame(0.3);
    // The cycle of 0.1 s is over by now, but its four particles live for 1 s, so the second burst
    // brings the count to 4 + 4 = 8.
    fx.Play();  // footfall dust: the next step comes before the last puff has settled
    world.Step();
    EXPECT_EQ(fx.Particles().size(), 8u);
}

TEST_F(ParticlesTest, StopEndsEmissionAndLetsParticlesLiveOutUnlessCleared) {
    ParticleSystem& fx = Make(R"("_rateOverTime": 20, "_startLifetime": [0.5, 0.5])");
    world.AdvanceGame(0.5);
    ASSERT_FALSE(fx.Particles().empty());
    fx.Stop();
    // After Stop the system no longer counts as playing even though particles live, unlike a
    // one-shot that runs out by itself; IsAlive tells that some are left.
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_TRUE(fx.IsAlive());
    const std::size_t live = fx.Particles().size();
    world.Step();
    // Means no more than before. Fewer is allowed, because an old particle may die in this very
    // step.
    EXPECT_LT(fx.Particles().size(), live + 1) << "no new particles";
    // As long as one whole lifetime, so even a particle born just before Stop is gone.
    world.AdvanceGame(0.5);
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_FALSE(fx.IsAlive());
    fx.Play();
    world.AdvanceGame(0.2);
    // These particles are at most 0.2 s old and would live to 0.5 s, so an empty pool right after
    // the call shows that they were cleared.
    fx.Stop(true, true);
    EXPECT_TRUE(fx.Particles().empty());
}

TEST_F(ParticlesTest, PauseFreezesParticlesAndPlayResumes) {
    ParticleSystem& fx =
        Make(R"("_rateOverTime": 10, "_startLifetime": [5, 5], "_startSpeed": [1, 1])");
    world.AdvanceGame(0.5);
    fx.Pause();
    EXPECT_TRUE(fx.IsPaused());
    // A copy, because the pool is updated in place and a view of it would be compared with itself.
    const std::vector<Particle> frozen(fx.Particles().begin(), fx.Particles().end());
    // Without the pause, a second at speed 1 would move the particles and add about ten more;
    // their life of 5 s rules out deaths as a cause.
    world.AdvanceGame(1);
    ASSERT_EQ(fx.Particles().size(), frozen.size());
    EXPECT_EQ(fx.Particles()[0].position, frozen[0].position);
    fx.Play();
    world.Step();
    EXPECT_NE(fx.Particles()[0].position, frozen[0].position);
}

TEST_F(ParticlesTest, ThePoolIsFixedAndReusedWithoutGrowing) {
    // The burst asks for 50 where 20 fit. A life of 0.2 s within a cycle of 0.5 s empties the pool
    // before the next burst, so each cycle can fill it again.
    ParticleSystem& fx = Make(R"("_capacity": 20, "_rateOverTime": 0, "_startLifetime": [0.2, 0.2],
        "_duration": 0.5, "_bursts": [{"count": 50}])");
    world.Step();
    // Taken after the first burst and compared after four more cycles; a pool that reallocated
    // would show another address.
    const Particle* storage = fx.Particles().data();
    for (int cycle = 0; cycle < 4; ++cycle) {
        EXPECT_EQ(fx.Particles().size(), 20u) << "capped at the capacity";
        world.AdvanceGame(0.5);
    }
    EXPECT_EQ(fx.Particles().data(), storage) << "the same memory every cycle";
}

TEST_F(ParticlesTest, EmissionCanBeSwitchedOffAndOn) {
    ParticleSystem& fx = Make(R"("_rateOverTime": 30, "_startLifetime": [10, 10])");
    fx.SetEmissionEnabled(false);
    world.AdvanceGame(0.5);
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_TRUE(fx.IsPlaying()) << "still playing, just not emitting";
    fx.SetEmissionEnabled(true);
    world.AdvanceGame(0.5);
    // Half a second at 30 a second gives 15. A count near 30 would mean that the time spent
    // switched off was made up for.
    EXPECT_NEAR(static_cast<int>(fx.Particles().size()), 15, 1);
}

TEST_F(ParticlesTest, NewParticlesTakeTheStartRotationSetInRadians) {
    ParticleSystem& fx = Make(R"("_rateOverTime": 60, "_startLifetime": [1, 1])");
    // Set before the first step, so that every particle in the loop below was born with it.
    fx.SetStartRotationRadians(1.2f);
    world.AdvanceGame(0.2);
    for (const Particle& p : fx.Particles()) EXPECT_NEAR(p.rotation, 1.2f, 1e-5f);
}

TEST_F(ParticlesTest, WorldSpaceParticlesStayBehindAndLocalOnesFollowTheNode) {
    ParticleSystem& trail = Make(R"("_simulationSpace": "World", "_startSpeed": [0, 0],
        "_rateOverTime": 0, "_bursts": [{"count": 1}], "_startLifetime": [5, 5])");
    // This system keeps its default fields, including the simulation space, while the trail on Fx
    // asks for World.
    world.Scene().CreateNode("Local")->AddComponent<ParticleSystem>();
    ParticleSystem& local = *world.Scene().Find("Local")->GetComponent<ParticleSystem>();
    local.SetStartSpeed(0);
    local.Emit(1);
    // Both particles must be born before the nodes move, or they would simply start at the new
    // places.
    world.Step();
    world.Scene().Find("Fx")->SetPosition({5, 1, 0});
    world.Scene().Find("Local")->SetPosition({5, 0, 0});
    world.Step();
    ASSERT_EQ(trail.Particles().size(), 1u);
    EXPECT_TRUE(NearlyEqual(trail.Particles()[0].position, {0, 1, 0}));
    // The node moved from x = 0 to 5 and took the particle along. Positions are thus read in world
    // space for a local system too.
    EXPECT_NEAR(local.Particles()[0].position.x, 5, 1e-4f);
}

TEST_F(ParticlesTest, ParticlesMoveFallAndChangeOverTheirLife) {
    // An angle of 0 sends the particle straight up, from the node's height of 1. At 0.5 s it has
    // risen 2 m and fallen 1.23, which gives y = 1.77; the tolerance leaves room for integration
    // in steps.
    ParticleSystem& fx = Make(R"("_shapeAngle": 0, "_startSpeed": [4, 4], "_gravity": 1,
        "_rateOverTime": 0, "_bursts": [{"count": 1}], "_startLifetime": [1, 1],
        "_startSize": [0.4, 0.4], "_sizeOverLifetime": 2, "_colorOverLifetime": [1, 1, 1, 0])");
    world.AdvanceGame(0.5);
    ASSERT_EQ(fx.Particles().size(), 1u);
    const Particle& p = fx.Particles()[0];
    // Thrown up at 4 m/s under gravity: about 4 t - 4.9 t² higher after half a second.
    EXPECT_NEAR(p.position.y, 1 + 4 * 0.5f - 4.905f * 0.25f, 0.05f);
    // Half way through its life the size factor is half way from 1 to 2: 0.4 * 1.5 = 0.6. Alpha is
    // likewise half way from 1 to 0.
    EXPECT_NEAR(p.size, 0.6f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
}

TEST_F(ParticlesTest, AnEffectPlaysItsChildSystemsAndHidingItClearsThem) {
    // Neither system plays on enable, so the sparks can only have been started by the Play call on
    // their parent.
    world.LoadText(R"({"name": "t", "nodes": [{"name": "Firework", "components": [
        {"type": "ParticleSystem", "_playOnEnable": false, "_rateOverTime": 10}],
        "children": [{"name": "Sparks", "components": [
            {"type": "ParticleSystem", "_playOnEnable": false, "_rateOverTime": 10}]}]}]})");
    Node& firework = *world.Scene().Find("Firework");
    ParticleSystem& sparks = *firework.Find("Sparks")->GetComponent<ParticleSystem>();
    firework.GetComponent<ParticleSystem>()->Play();
    EXPECT_TRUE(sparks.IsPlaying());
    world.AdvanceGame(0.5);
    EXPECT_FALSE(sparks.Particles().empty());
    firework.SetActive(false);
    EXPECT_TRUE(sparks.Particles().empty());
    EXPECT_FALSE(sparks.IsPlaying());
    // Hiding the effect must also take both systems out of the simulation's list, not just empty
    // them.
    EXPECT_TRUE(world.Engine().GetService<ParticleSimulation>().Systems().empty());
}

}  // namespace

namespace {

TEST(ParticleSample, TheSampleSceneKeepsEveryEffectGoing) {
    testing_support::TestWorld world;
    ASSERT_EQ(world.Load("particles"), "");
    world.AdvanceGame(2);
    for (const char* name : {"Smoke", "Fountain", "Firework", "Firework/Sparks"}) {
        const auto* fx = world.Scene().Find(name)->GetComponent<engine::ParticleSystem>();
        EXPECT_FALSE(fx->Particles().empty()) << name;
        // A particle faded to nothing still counts as alive, so the pool not being empty does not
        // show that there is something to see.
        for (const engine::Particle& p : fx->Particles()) EXPECT_GT(p.color.a, 0) << name;
    }
    // Compared as a whole list rather than by size, so that a failure prints the messages.
    EXPECT_EQ(world.Errors(), std::vector<std::string>{});
}

}  // namespace
