#pragma once
// Decides which virtual camera is active: the main camera following the player or the
// bulldozer camera. A switch asked for before its camera is known is remembered and made as
// soon as the camera is set. All state is process-wide.
//
// A camera is named by the node of its virtual camera.

#include "engine/scene/node.h"

namespace game {

class CameraSwitcher {
public:
    CameraSwitcher() = delete;

    // The player's movement sets the main camera, the bulldozer its own.
    static void SetMainCamera(engine::Node* camera);
    static void SetBulldozerCamera(engine::Node* camera);

    static void SwitchToMain();
    static void SwitchToBulldozerCam();

    static bool IsActiveCamera(const engine::Node* camera);
    // Forgets every camera and pending request; the level loader calls it before the scene is
    // loaded again, so that nothing points into the destroyed scene.
    static void Clear();
};

}  // namespace game
