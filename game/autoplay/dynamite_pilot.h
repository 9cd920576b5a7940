#pragma once
// The pilot's part in a dynamite demolition: while the stage's dynamite site is shown it walks
// the player to the heap until it carries a stick for every empty spot, then into the empty
// spots one by one (walking in plants a stick), then onto the push button; once the house is
// blown up it holds still and, once the build button has been on screen for a moment (as long
// as a player takes to read it), names it for the pilot to press. Like the rest of
// the pilot it only reads the scene and works the joystick and the buttons.
//
// The sites (a level scene may hold one per stage) and the player are looked up once per scene
// load and held by weak handles; every frame only reads their state.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "game/autoplay/pilot_steering.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class DynamiteMechanicController;
class PlayerCollectionController;

class DynamitePilot {
public:
    // The stick to hold while a dynamite site is shown (zero once the house is blown up); none
    // when there is no site to play.
    std::optional<engine::Vec2> Steer(engine::Scene& scene, float dt);
    // The path of the site's build button once it has been on screen a moment and while it can
    // be pressed; empty otherwise.
    const std::string& BuildButton() const;
    // A new scene: everything is looked up again.
    void Reset();

private:
    struct Site {
        engine::Weak<DynamiteMechanicController> controller;
        std::string buildButton;  // its path, for pressing it by name
    };

    void Bind(engine::Scene& scene);
    // The site being shown, if any.
    const Site* Shown() const;
    // Whether the shown site's build button can be pressed now.
    static bool CanBuild(const DynamiteMechanicController& site);
    // Where to walk now and how close counts as there; none when there is nothing to walk to.
    const engine::Node* Target(const DynamiteMechanicController& site,
                               const PlayerCollectionController& player, float& reach) const;

    bool bound_ = false;
    std::vector<Site> sites_;
    engine::Weak<PlayerCollectionController> player_;
    PilotSteering steering_;
    const engine::Node* target_ = nullptr;
    float buildShownFor_ = 0;
};

}  // namespace game
