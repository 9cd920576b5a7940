#pragma once
// The bridge sample (a bulldozer stage whose building yard holds a bridge and a pier over a
// river, a fire station by the plank conveyor, a hammer step and a drill step) started on its
// building variant, and the moves a player makes there: pressing a button, holding a finger
// on the screen, pushing a stick.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/ui/ui_system.h"
#include "game/levels/camera_switcher.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace game_tests {

inline constexpr const char* kYardPath = "LevelLoader/LevelBridge/BuildingLevel/Yard";

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::CameraSwitcher::Clear();
        // The old house is down: the stage comes up as its building yard.
        engine::Storage::Prefs().SetInt("additionalMechanic_0", 1);
        ASSERT_EQ(world.Load("bridge"), "");
        world.Step(2);
    }
    void TearDown() override {
        engine::Input::Current().SetScriptedStick(std::nullopt);
        engine::Time::SetTimeScale(1.0f);
    }

    engine::Node& Node(const std::string& path) {
        engine::Node* node = world.Scene().Find(path);
        if (!node) throw std::runtime_error("the bridge sample has no node " + path);
        return *node;
    }
    engine::Node& Yard(const std::string& child) {
        return Node(std::string(kYardPath) + "/" + child);
    }
    template <class T>
    T& In(const std::string& yardChild) {
        T* component = Yard(yardChild).GetComponent<T>();
        if (!component) throw std::runtime_error(yardChild + " lacks the component asked for");
        return *component;
    }
    bool Press(const std::string& path) { return engine::UiSystem::Current().PressButton(path); }
    // A finger down (or up) in the middle of the screen, away from every button.
    void Finger(bool down) {
        engine::Input& input = engine::Input::Current();
        const engine::Vec2 at = engine::Screen::Size() * 0.5f;
        if (down)
            input.PressPointer(1, at);
        else
            input.ReleasePointer(1, at);
    }
    void Stick(engine::Vec2 value) { engine::Input::Current().SetScriptedStick(value); }
    int Pref(const std::string& key) { return engine::Storage::Prefs().GetInt(key, -1); }

    testing_support::TestWorld world;
    EventRecorder events;
};

}  // namespace game_tests
