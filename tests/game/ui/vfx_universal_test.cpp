// The visual-effect registry: one effect per kind while it is idle, pooled copies while it
// plays, and an effect that does nothing for kinds the scene lacks.

#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "game/ui/vfx_universal.h"
#include "tests/support/test_world.h"

namespace ui_test {
namespace {

using game::VFXUniversal;
using game::VisualEffect;
using game::VisualEffectEnum;

// Loads the registry from its prefab, so each test starts with fresh pools in a new world.
class VfxUniversalTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(R"({"name": "level", "nodes": [
            {"name": "VisualEffects", "prefab": "prefabs/ui/visual_effects.prefab.json"}]})");
    }
    // Instance() is null in a scene without a registry, as the last test shows, so this
    // dereference relies on the prefab loaded in SetUp.
    VFXUniversal& Registry() { return *VFXUniversal::Instance(); }

    testing_support::TestWorld world;
};

// The static Effect() and the instance's GetVisualEffect() must reach the same pool. Nothing is
// played here, so the second request finds the first effect still idle.
TEST_F(VfxUniversalTest, AnIdleKindIsTheSameEffectEveryTime) {
    VisualEffect& first = VFXUniversal::Effect(VisualEffectEnum::Puff360);
    VisualEffect& again = Registry().GetVisualEffect(VisualEffectEnum::Puff360);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.GetParticleSystem(), Registry().GetParticleSystem(VisualEffectEnum::Puff360));
    EXPECT_EQ(first.GetParticleSystem()->GetNode().Name(), "Puff360");
    EXPECT_NE(&first, &Registry().GetVisualEffect(VisualEffectEnum::Smoke));
}

TEST_F(VfxUniversalTest, EffectsPlayingAtOnceEachGetTheirOwnCopyUpToThePoolSize) {
    // Three house pieces land at once: three puffs, none cut short by the next.
    std::vector<VisualEffect*> puffs;
    // Each puff is played before the next is requested, so the pool has no idle one to hand out
    // and must add a copy. The chained calls return the effect itself, which makes its address fit
    // to keep and compare.
    for (int i = 0; i < 3; ++i)
        puffs.push_back(&VFXUniversal::Effect(VisualEffectEnum::Puff180)
                             .SetPosition({static_cast<float>(i) * 4, 0, 0})
                             .Play());
    EXPECT_NE(puffs[0], puffs[1]);
    EXPECT_NE(puffs[1], puffs[2]);
    EXPECT_EQ(Registry().PoolCount(VisualEffectEnum::Puff180), 3u);
    world.Step();
    // The copies stand at x = 0, 4 and 8; a shared particle system would show the last position
    // for all three.
    for (int i = 0; i < 3; ++i) {
        engine::ParticleSystem& system = *puffs[static_cast<std::size_t>(i)]->GetParticleSystem();
        EXPECT_TRUE(system.IsAlive());
        EXPECT_FLOAT_EQ(system.GetNode().Position().x, static_cast<float>(i) * 4);
    }

    // Once they have played out, the first is handed out again and no copy is made.
    world.AdvanceGame(2);
    EXPECT_EQ(&VFXUniversal::Effect(VisualEffectEnum::Puff180), puffs[0]);
    EXPECT_EQ(Registry().PoolCount(VisualEffectEnum::Puff180), 3u);
}

TEST_F(VfxUniversalTest, BeyondThePoolSizeTheEffectHandedOutLongestAgoIsUsedAgain) {
    // Must match the prefab: the expected pool count and the wrap-around below both follow from
    // it.
    const int size = 4;  // Dust's pool size in the prefab
    std::vector<VisualEffect*> handed;
    // Six requests go to a pool of four with no frame between them, so all four are still busy at
    // the fifth. That one reuses the first effect handed out, and the sixth reuses the second.
    for (int i = 0; i < size + 2; ++i)
        handed.push_back(&VFXUniversal::Effect(VisualEffectEnum::Dust).Play());
    EXPECT_EQ(Registry().PoolCount(VisualEffectEnum::Dust), static_cast<std::size_t>(size));
    EXPECT_EQ(handed[size], handed[0]);
    EXPECT_EQ(handed[size + 1], handed[1]);
}

// Unlike the puffs, a playing fire is not copied on the next request. Stopping it depends on this:
// a new copy would take the Stop() while the lit one burned on.
TEST_F(VfxUniversalTest, AFireStaysTheOneEffectOfItsKindWhileItBurns) {
    // The fire mechanic lights the fire, and later fetches the same effect to put it out.
    VisualEffect& lit = VFXUniversal::Effect(VisualEffectEnum::Fire).SetPosition({3, 0, 1}).Play();
    world.AdvanceGame(0.5);
    EXPECT_EQ(Registry().GetParticleSystem(VisualEffectEnum::Fire), lit.GetParticleSystem());
    EXPECT_EQ(&VFXUniversal::Effect(VisualEffectEnum::Fire).Stop(), &lit);
    EXPECT_FALSE(lit.GetParticleSystem()->IsEmitting());
    EXPECT_EQ(Registry().PoolCount(VisualEffectEnum::Fire), 1u);
}

// The position is set after the parent and is in world space: with the anchor at x = 10, a world x
// of 10 becomes a local x of 0. The offset adds to that position, so y is 2 + 1 = 3.
TEST_F(VfxUniversalTest, ChainedCallsPlaceTheEffect) {
    engine::Node* anchor = world.Scene().CreateNode("Anchor");
    anchor->SetPosition({10, 0, 0});
    VisualEffect& effect = VFXUniversal::Effect(VisualEffectEnum::Hearts)
                               .SetParent(anchor)
                               .SetPosition({10, 2, 0})
                               .AddOffset({0, 1, 0})
                               .SetScale({2, 2, 2})
                               .SetRotation(engine::Quat::Euler({0, 90, 0}));
    engine::Node& node = effect.GetParticleSystem()->GetNode();
    EXPECT_EQ(node.Parent(), anchor);
    EXPECT_NEAR(node.Position().y, 3, 1e-4);
    EXPECT_NEAR(node.LocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(node.LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(node.EulerAngles().y, 90, 1e-3);
}

TEST_F(VfxUniversalTest, AnEffectDestroyedWithTheNodeItHungOnIsReplaced) {
    // Keeps the first smoke busy, so the next request yields a second copy that can be lost
    // without touching this one.
    VisualEffect& burning = VFXUniversal::Effect(VisualEffectEnum::Smoke).Play();
    engine::Node* piece = world.Scene().CreateNode("HousePiece");
    VisualEffect& gone = VFXUniversal::Effect(VisualEffectEnum::Smoke).SetParent(piece).Play();
    ASSERT_NE(&gone, &burning);
    world.Scene().Destroy(*piece);
    world.Step();
    // The effect object outlives its particle system, so a reference held by game code stays valid
    // and reports null.
    EXPECT_EQ(gone.GetParticleSystem(), nullptr);
    gone.SetPosition({1, 1, 1}).Play();  // does nothing, and does not crash

    VisualEffect& next = VFXUniversal::Effect(VisualEffectEnum::Smoke);
    ASSERT_NE(next.GetParticleSystem(), nullptr) << "a fresh copy takes its place";
    EXPECT_NE(next.GetParticleSystem(), burning.GetParticleSystem());
    // The count stays at 2 because the lost entry is refilled; appending a copy instead would give
    // 3.
    EXPECT_EQ(Registry().PoolCount(VisualEffectEnum::Smoke), 2u) << "in the lost one's place";
    next.Play();
    world.Step();
    EXPECT_TRUE(next.GetParticleSystem()->IsAlive());
}

// Callers need no null check: a missing kind yields the shared None() effect, whose chained calls
// can still be made and whose particle system is null.
TEST_F(VfxUniversalTest, AKindTheSceneLacksGivesAnEffectThatDoesNothing) {
    VisualEffect& none = VFXUniversal::Effect(VisualEffectEnum::None);
    EXPECT_EQ(&none, &VisualEffect::None());
    EXPECT_EQ(
        none.SetPosition({1, 2, 3}).AddOffset({1, 0, 0}).Play().Pause().Stop().GetParticleSystem(),
        nullptr);
    EXPECT_EQ(Registry().GetParticleSystem(VisualEffectEnum::None), nullptr);
}

// Uses a plain TEST because the fixture would load the registry. The null instance also shows that
// none lingers from an earlier test's world.
TEST(VfxUniversalWithoutRegistry, EffectsAskedForDoNothing) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "level", "nodes": [{"name": "Empty"}]})");
    EXPECT_EQ(VFXUniversal::Instance(), nullptr);
    EXPECT_EQ(VFXUniversal::Effect(VisualEffectEnum::Firework).Play().GetParticleSystem(), nullptr);
}

}  // namespace
}  // namespace ui_test
