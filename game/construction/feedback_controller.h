#pragma once
// The celebration of a finished building. The component sits on an object of the building that
// level data keeps hidden until the building is complete; the show starts every time that
// object is enabled and its props are hidden again when it is disabled, so showing the object
// again replays the show from the start. A variant that completes the object's construction
// node at the end of its show (house, pier, swing) lets the level flow wait for it.
//
// A show cut short by disabling is ended there (its remaining steps would otherwise bring the
// props back, or complete the node, on a hidden stage), and the props get back the scale and
// rotation they had when the component was created.

#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"

namespace engine {
class Node;
}

namespace game {

class ConstructNode;

class FeedbackController : public engine::Component {
public:
    // The show running now; inactive once it has played out or was cut short.
    const engine::tween::Sequence& Show() const { return _sequence; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the show into `_sequence`, a new sequence made for it.
    virtual void StartFeedback() = 0;
    virtual void HideProps() = 0;

    // Completes the construction node on this object, when there is one.
    void CompleteNode();
    // Shows or hides a prop that level data may leave out.
    static void SetShown(engine::Node* prop, bool shown);
    // Plays a pooled effect at a prop's position.
    static void PlayEffect(VisualEffectEnum kind, const engine::Node* at);
    // Keeps a prop's transform so that a cut show can give it back.
    void Remember(engine::Node* prop);

    engine::tween::Sequence _sequence;

private:
    struct Kept {
        engine::Weak<engine::Node> node;
        engine::Vec3 scale;
        engine::Quat rotation;
    };

    ConstructNode* _constructNode = nullptr;
    std::vector<Kept> kept_;
};

// The variants that bring props in with a scale punch (all but the garage).
class PropFeedbackController : public FeedbackController {
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_appearancePunchDuration", &PropFeedbackController::_appearancePunchDuration, 1.0f);
        f.Add("_appearancePunchForce", &PropFeedbackController::_appearancePunchForce, 0.1f);
        f.Add("_appearancePunchDirection", &PropFeedbackController::_appearancePunchDirection,
              engine::Vec3{1, 1, 1});
    }

protected:
    // A scale punch of the prop: direction × force over the punch duration, vibrato 10,
    // elasticity 1. An interval of the same length for a prop level data leaves out.
    void AppendPunch(engine::Node* prop);
    void JoinPunch(engine::Node* prop);
    // A step of the show that shows the prop (with a puff of smoke when asked) at that moment.
    void AppendAppear(engine::Node* prop, bool smoke);

    float _appearancePunchDuration = 1.0f;
    float _appearancePunchForce = 0.1f;
    engine::Vec3 _appearancePunchDirection{1, 1, 1};

private:
    engine::tween::TweenRef Punch(engine::Node& prop) const;
};

}  // namespace game
