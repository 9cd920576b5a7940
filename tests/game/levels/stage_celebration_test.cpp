// A won stage bursts confetti over the builder, sends its fireworks up round him one after
// another, and plays the fanfare; a stage not yet won shows none of it.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/events/event_bus.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "game/ui/vfx_universal.h"
#include "tests/support/test_world.h"

namespace {

using game::VisualEffectEnum;

class StageCelebrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(R"({"name": "level", "nodes": [
            {"name": "VisualEffects", "prefab": "prefabs/ui/visual_effects.prefab.json"},
            {"name": "Builder", "position": [10, 0, 4]},
            {"name": "Celebration", "prefab": "prefabs/levels/stage_celebration.prefab.json",
             "overrides": {".": {"StageCelebration": {"_around": "/Builder"}}}}]})");
        world.Step();
    }
    game::VFXUniversal& Effects() { return *game::VFXUniversal::Instance(); }
    // Fireworks alive now (each launch takes an idle one from the registry, or a copy).
    int FireworksAlive() {
        int alive = 0;
        for (engine::ParticleSystem* p : world.Scene().FindObjectsOfType<engine::ParticleSystem>())
            if (p->GetNode().Name().starts_with("Firework") && p->IsAlive()) ++alive;
        return alive;
    }
    bool Fanfare() {
        return world.Scene().Find("Celebration")->GetComponent<engine::AudioSource>()->IsPlaying();
    }

    testing_support::TestWorld world;
};

TEST_F(StageCelebrationTest, AWonStageBurstsConfettiSendsUpFireworksAndPlaysTheFanfare) {
    world.AdvanceGame(1.5);
    EXPECT_EQ(FireworksAlive(), 0);
    EXPECT_FALSE(Fanfare());

    engine::EventBus::Instance().Broadcast(game::MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
    engine::ParticleSystem* confetti = Effects().GetParticleSystem(VisualEffectEnum::Confetti);
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(Fanfare());
    EXPECT_NEAR(confetti->GetNode().Position().x, 10, 1e-4) << "over the builder";
    EXPECT_GT(confetti->GetNode().Position().y, 1);

    world.AdvanceGame(0.4);
    EXPECT_EQ(FireworksAlive(), 1) << "one after another";
    world.AdvanceGame(0.7);
    EXPECT_EQ(FireworksAlive(), 3);
}

}  // namespace
