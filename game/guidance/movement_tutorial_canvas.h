#pragma once
// The movement hint of the first level: shown when the first level starts (directly, or when
// the first-level map closes) until the player's first touch, and never again once passed.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class MovementTutorialCanvas final : public engine::Component {
    ENGINE_COMPONENT(MovementTutorialCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_selfCanvas", &MovementTutorialCanvas::_selfCanvas);
    }

    bool IsStarted() const { return _isStarted; }
    void StartTutorial();
    void CompleteTutorial();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Past the first level, or passed once, the hint is done for good.
    static bool IsNoLongerNeeded();

    engine::Node* _selfCanvas = nullptr;  // the hint's visuals
    bool _isStarted = false;
    bool _listening = false;
};

}  // namespace game
