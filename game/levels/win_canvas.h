#pragma once
// The win screen, shown when the stage's required buildings stand. Its button pulses while the
// screen is shown; pressing it hides the screen, runs the loader's next-level step
// (NEXT_LEVEL_CLICKED) and then opens the global map on the new level (OPEN_GLOBAL_MAP). The
// order matters: the loader switches stage, or starts reloading the scene, before the map opens.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class Canvas;
class ParticleSystem;
}  // namespace engine

namespace game {

class WinCanvas final : public engine::Component {
    ENGINE_COMPONENT(WinCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_nextLevelButton", &WinCanvas::_nextLevelButton);
        f.Add("_canvas", &WinCanvas::_canvas);
        f.Add("_winGlowParticles", &WinCanvas::_winGlowParticles).Optional();
    }

    void Toggle(bool isActive);
    // ON_REQUIRED_NODES_COMPLETED: the screen, then the partner's large native ad and an
    // interstitial.
    void OnReqComplete();
    // The next-level button.
    void OnNextLevel();

    bool IsShown() const;
    engine::Button* NextLevelButton() const { return _nextLevelButton; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Button* _nextLevelButton = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::ParticleSystem* _winGlowParticles = nullptr;
    engine::tween::Sequence _shakingButtonSeq;
};

}  // namespace game
