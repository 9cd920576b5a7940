#pragma once
// The gesture hint of the side mechanics (hammer, drill): a finger and a line of text that
// shrink to 0.8 and back with a pause between, shown from START_MECHANIC_TUTORIAL to
// END_MECHANIC_TUTORIAL together with the large native advertisement.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
}

namespace game {

class MechanicsTutorialCanvas final : public engine::Component {
    ENGINE_COMPONENT(MechanicsTutorialCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_selfCanvas", &MechanicsTutorialCanvas::_selfCanvas);
        f.Add("_fingerTransform", &MechanicsTutorialCanvas::_fingerTransform);
        f.Add("_textTransform", &MechanicsTutorialCanvas::_textTransform);
    }

    static constexpr float kPressScale = 0.8f;
    static constexpr float kStepSeconds = 0.5f;

    void StartTutorial();
    void EndTutorial();
    bool IsShown() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Node* _selfCanvas = nullptr;
    engine::Node* _fingerTransform = nullptr;
    engine::Node* _textTransform = nullptr;
    engine::tween::Sequence _scaleSeq;
};

}  // namespace game
