/*
 * Drives the player with a scripted stick and checks what can be seen and heard of it: animation
 * flags, dust and footstep sounds, boost trails, the shaken hedge and the main camera. The stick
 * value goes into the shared input and holds until it is changed, and stepping the world turns it
 * into movement and effects. It therefore has to be cleared after each test. The trails are driven
 * by booster broadcasts and need no step.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/storage/storage.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"
#include "tests/game/player/player_scene.h"

namespace {

using game::MessagesKeys;

// A hedge to walk through at z = 4, and the camera that follows the player.
constexpr const char* kYard = R"(,
    {"name": "Hedge", "tag": "Hedge", "position": [0, 0.5, 4], "scale": [4, 1, 0.8],
     "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider", "_isTrigger": true}]},
    {"name": "PlayerCamera", "prefab": "prefabs/player/player_camera.prefab.json",
     "overrides": {".": {"VirtualCamera": {"_follow": "/Player", "_lookAt": "/Player"}}}})";

class PlayerEffects : public ::testing::Test {
protected:
    // The input object is reached through a global accessor, so a stick left set could still move
    // the player in the next test.
    void TearDown() override { engine::Input::Current().SetScriptedStick(std::nullopt); }
    void Stick(engine::Vec2 value) { engine::Input::Current().SetScriptedStick(value); }
    engine::Animator& Animator() { return *scene.Node().GetComponent<engine::Animator>(); }
    engine::ParticleSystem& Effect(const char* name) {
        return *world.Scene()
                    .Find(std::string("Player/") + name)
                    ->GetComponent<engine::ParticleSystem>();
    }
    testing_support::TestWorld world;
    player_test::PlayerScene scene{world, kYard, R"(, "_camera": "/PlayerCamera")"};
};

TEST_F(PlayerEffects, TheAnimationFollowsTheStickAndTheLoad) {
    Stick({0, 1});
    world.Step(3);
    EXPECT_TRUE(Animator().GetBool("IsRun"));
    EXPECT_FALSE(Animator().GetBool("HaveCargo"));
    scene.Collect({game::PartType::Plank});
    // Collecting sets the flag directly, with no step in between, unlike IsRun, which is read
    // after a few frames.
    EXPECT_TRUE(Animator().GetBool("HaveCargo"));
    Stick({0, 0});
    world.Step(3);
    EXPECT_FALSE(Animator().GetBool("IsRun"));
    // IsRun is off already, but the animator needs some more frames to blend over to Idle.
    world.Step(10);
    EXPECT_TRUE(Animator().IsInState("Idle"));
}

TEST_F(PlayerEffects, FootfallsRaiseDustAlignedWithTheWalk) {
    // Slightly off the x axis, so the player's yaw is no round angle that a fixed dust rotation
    // could match by chance.
    Stick({1, 0.2f});
    world.AdvanceGame(1.0);
    EXPECT_TRUE(Effect("DustLeft").IsAlive()) << "the run clip's footfalls played it";
    EXPECT_TRUE(Effect("DustRight").IsAlive());
    // The yaw is in degrees and the particle rotation in radians; the factor is pi / 180.
    EXPECT_NEAR(Effect("DustLeft").StartRotationRadians(),
                scene.Node().EulerAngles().y * 0.017453292f, 1e-3f);
}

TEST(PlayerFootsteps, SoundOnlyWhileSoundIsOn) {
    for (const bool soundOn : {true, false}) {
        testing_support::TestWorld world;
        // Stored before the scene is made, so the settings are in place when it starts. This is
        // why the test builds its own world for each value instead of using the fixture.
        engine::Storage::Prefs().SetInt("SoundSetting", soundOn ? 1 : 0);
        player_test::PlayerScene scene(world, R"(, {"name": "Audio", "components": [
            {"type": "SettingsManager"},
            {"type": "AudioSource"},
            {"type": "AudioManager", "_settingsManager": "Audio", "_backMusicAudioSource": "Audio"}]})");
        auto* step =
            world.Scene().Find("Player/FootStepSound")->GetComponent<engine::AudioSource>();
        engine::Input::Current().SetScriptedStick(engine::Vec2{0, 1});
        bool heard = false;
        for (int frame = 0; frame < 60; ++frame) {  // a second of running: two footfalls or more
            world.Step();
            // Collected over all frames, since a short step sound may be over again by the last
            // one.
            heard = heard || step->IsPlaying();
        }
        // There is no fixture here to clear the stick.
        engine::Input::Current().SetScriptedStick(std::nullopt);
        EXPECT_EQ(heard, soundOn);
    }
}

TEST_F(PlayerEffects, TrailsEmitOnlyWhileTheSpeedBoostRuns) {
    EXPECT_FALSE(Effect("TrailLeft").EmissionEnabled());
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED,
                                           game::BoostType::PlayerSpeed, true);
    EXPECT_TRUE(Effect("TrailLeft").EmissionEnabled());
    EXPECT_TRUE(Effect("TrailRight").EmissionEnabled());
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED,
                                           game::BoostType::PlayerSpeed, false);
    EXPECT_FALSE(Effect("TrailRight").EmissionEnabled());
}

TEST_F(PlayerEffects, BrushingAHedgeShakesItAndThrowsLeavesFromItsTop) {
    engine::Node* hedge = world.Scene().Find("Hedge");
    Stick({0, 1});
    // At the unladen speed of 5 the 3.3 units take about 0.66 s, so at 0.75 s the punch has begun
    // and is not over yet.
    world.AdvanceGame(0.75);  // reaches the hedge at about 3.3 units
    EXPECT_TRUE(Effect("HedgeLeaves").IsAlive());
    // The hedge is centred at y = 0.5 and is 1 high, so its top is at 0.5 + 0.5 = 1.
    EXPECT_NEAR(Effect("HedgeLeaves").GetNode().Position().y, 1.0f, 1e-3f) << "the hedge's top";
    EXPECT_FALSE(engine::NearlyEqual(hedge->LocalScale(), engine::Vec3{4, 1, 0.8f}, 1e-4f))
        << "punched";
    // By now the punch has run out, and the hedge must have its own scale back, or every brush
    // would leave it deformed.
    world.AdvanceGame(0.4);
    EXPECT_TRUE(engine::NearlyEqual(hedge->LocalScale(), engine::Vec3{4, 1, 0.8f}, 1e-3f));
}

TEST_F(PlayerEffects, ThePlayersCameraIsTheMainCamera) {
    // The scene gave this camera to the player through _camera; switching to main must pick that
    // one.
    game::CameraSwitcher::SwitchToMain();
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(
        world.Scene().Find("PlayerCamera")->GetComponent<engine::VirtualCamera>()));
}

}  // namespace
