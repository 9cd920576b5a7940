#pragma once
// A small procedural animation of a character built from parts: the body bobs and leans, arms
// and legs swing while running, and the arms take a pose while carrying a load or pushing a
// cart. It reads the animator's parameters (by default "IsRun", "HaveCargo" and "HaveCart") and
// times its swings by the animator's clip, so clip events such as footfalls land on the steps.
// Parts are optional; each keeps the pose it had when the component started as its rest pose,
// and moves are made around that rest pose every late update.

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class Animator;
class Node;

class ProceduralAnimation : public Component {
    ENGINE_COMPONENT(ProceduralAnimation)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_animator", &ProceduralAnimation::_animator).Optional();  // null: this node's
        f.Add("_body", &ProceduralAnimation::_body).Optional();
        f.Add("_leftArm", &ProceduralAnimation::_leftArm).Optional();
        f.Add("_rightArm", &ProceduralAnimation::_rightArm).Optional();
        f.Add("_leftLeg", &ProceduralAnimation::_leftLeg).Optional();
        f.Add("_rightLeg", &ProceduralAnimation::_rightLeg).Optional();
        f.Add("_runParameter", &ProceduralAnimation::_runParameter, std::string("IsRun"));
        f.Add("_carryParameter", &ProceduralAnimation::_carryParameter, std::string("HaveCargo"));
        f.Add("_pushParameter", &ProceduralAnimation::_pushParameter, std::string("HaveCart"));
        f.Add("_bobHeight", &ProceduralAnimation::_bobHeight, 0.06f);
        f.Add("_idleBobHeight", &ProceduralAnimation::_idleBobHeight, 0.015f);
        f.Add("_leanAngle", &ProceduralAnimation::_leanAngle, 8.0f);
        f.Add("_armSwing", &ProceduralAnimation::_armSwing, 35.0f);
        f.Add("_legSwing", &ProceduralAnimation::_legSwing, 30.0f);
        f.Add("_carryArmAngle", &ProceduralAnimation::_carryArmAngle, 60.0f);
        f.Add("_pushArmAngle", &ProceduralAnimation::_pushArmAngle, 80.0f);
        f.Add("_pushLean", &ProceduralAnimation::_pushLean, 10.0f);
        f.Add("_blendSpeed", &ProceduralAnimation::_blendSpeed, 8.0f);
    }

    // How much of each pose is showing, 0..1; they follow their parameters smoothly.
    float RunWeight() const { return run_; }
    float CarryWeight() const { return carry_; }
    float PushWeight() const { return push_; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    struct Rest {
        Weak<Node> node;
        Vec3 position;
        Quat rotation;
    };
    static Rest Capture(Node* node);
    bool Flag(const std::string& parameter) const;

    Animator* _animator = nullptr;
    Node* _body = nullptr;
    Node* _leftArm = nullptr;
    Node* _rightArm = nullptr;
    Node* _leftLeg = nullptr;
    Node* _rightLeg = nullptr;
    std::string _runParameter;
    std::string _carryParameter;
    std::string _pushParameter;
    float _bobHeight;
    float _idleBobHeight;
    float _leanAngle;
    float _armSwing;
    float _legSwing;
    float _carryArmAngle;
    float _pushArmAngle;
    float _pushLean;
    float _blendSpeed;

    Weak<Animator> animator_;
    Rest body_, leftArm_, rightArm_, leftLeg_, rightLeg_;
    float run_ = 0, carry_ = 0, push_ = 0;
};

}  // namespace engine
