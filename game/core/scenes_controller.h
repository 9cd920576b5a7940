#pragma once
// Scene operations of the start-up gates and the level loader. Loads happen at the end of the
// frame.

namespace game {

class ScenesController {
public:
    ScenesController() = delete;

    static void LoadScene(int buildIndex);
    // Loads the active scene again: the level scene starts over after its last stage.
    static void LoadNextScene();
};

}  // namespace game
