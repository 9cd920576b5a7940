#pragma once
// Steps every enabled animator once per frame, in the service update (after routines and
// delayed calls), with game time or, for animators that ask, real time.

#include "engine/runtime/component_list.h"
#include "engine/runtime/service.h"

namespace engine {

class Animator;

class AnimatorSystem final : public Service {
public:
    void Update(float dt) override;
    void Add(Animator& animator) { animators_.Add(animator); }
    void Remove(Animator& animator) { animators_.Remove(animator); }

private:
    ComponentList<Animator> animators_;
};

}  // namespace engine
