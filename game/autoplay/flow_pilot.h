#pragma once
// The pilot's part between and around stages, as a player sees the screens: it closes the
// pop-ups it does not want (the remove-ads offer, the no-ads shop, the rating request, keyed
// pop-ups), looks at the win screen for a moment and presses its button, and on the global map
// waits for the marks to come in, taps the Active mark and then play.
//
// What it watches is read once per scene (the first call after a load) and kept as weak
// handles and button paths; each frame it only asks those handles whether they are shown, and
// asks the UI what a press would reach only when it is about to press.

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Button;
class Scene;
class UiSystem;
}  // namespace engine

namespace game {

class GlobalMapCanvas;
class MapLevelMark;
class WinCanvas;

class FlowPilot {
public:
    // The path of the button to press now; empty when there is none.
    const std::string& Next(engine::Scene& scene, const engine::UiSystem& ui, float dt);
    // The scene is going: what was read of it goes too.
    void Reset();

    // How long the win screen is looked at, and how long the map's marks take to stand.
    static constexpr float kWinLookSeconds = 1.5f;
    static constexpr float kMapSettleSeconds = 0.5f;
    // Asking the UI what a press reaches builds its frame: not more often than this.
    static constexpr float kCheckSeconds = 0.2f;

private:
    struct Target {
        engine::Weak<engine::Button> button;
        std::string path;
    };
    struct Mark {
        engine::Weak<MapLevelMark> mark;
        Target target;
    };

    void Read(engine::Scene& scene);
    static Target TargetOf(engine::Button* button);
    // Shown, pressable, and what a press in its middle reaches.
    static bool Reachable(const Target& target, const engine::UiSystem& ui);
    const std::string& MapButton(const engine::UiSystem& ui) const;

    bool read_ = false;
    std::vector<Target> closers_;
    Target nativeClose_;
    Target win_;
    engine::Weak<WinCanvas> winCanvas_;
    engine::Weak<GlobalMapCanvas> map_;
    Target play_;
    std::vector<Mark> marks_;
    float winShownFor_ = 0;
    float mapOpenFor_ = 0;
    float sinceCheck_ = 0;
    static inline const std::string kNone;
};

}  // namespace game
