#pragma once
// Scene operations of the start-up gates and the level loader. Loads happen at the end of the
// frame.

namespace game {

class ScenesController {
public:
    ScenesController() = delete;

    // The active scene's build index; -1 for a scene started outside the build list.
    static int CurrentIndex();
    static int ScenesInBuild();

    static void LoadScene(int buildIndex);
    // Both load the active scene again: the level scene starts over after its last stage.
    static void ReloadScene();
    static void LoadNextScene();
};

}  // namespace game
