#pragma once
// The pilot's part in a fire: while a conveyor burns it names the put-out button for the pilot
// to press; once the hose is shown it puts a finger on the hose joystick and sweeps it from
// side to side until the fire shrinks (the jet is on it), holds it there while the fire keeps
// shrinking, and sweeps on if it stops. It lifts the finger when the fire is out. Like the rest
// of the pilot it reads only the scene and works the screen.
//
// Activators and controllers are looked up once per scene load and held by weak handles; the
// joystick's place on screen is taken once per hosing.

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace engine {
class Scene;
}

namespace game {

class FireMechanicActivator;
class FireMechanicController;

class FirePilot {
public:
    static constexpr int kFinger = 7;

    // True while a fire is being hosed (the player should stand still meanwhile).
    bool Hose(engine::Scene& scene, float dt);
    // The put-out button of a fire waiting for it; empty when none.
    const std::string& Button() const;
    // A new scene: everything is looked up again.
    void Reset();

private:
    struct Fire {
        engine::Weak<FireMechanicActivator> activator;
        std::string button;  // its path, for pressing it by name
    };

    void Bind(engine::Scene& scene);
    void PutFingerOn(const FireMechanicController& controller);
    void Lift();

    bool bound_ = false;
    std::vector<Fire> fires_;
    std::vector<engine::Weak<FireMechanicController>> controllers_;
    bool fingerDown_ = false;
    engine::Vec2 centre_;
    float radius_ = 0;
    float h_ = -1;
    float lastElapsed_ = 0;
};

}  // namespace game
