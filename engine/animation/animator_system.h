#pragma once
// Steps every enabled animator once per frame, in the service update (after routines and
// delayed calls), with game time or, for animators that ask, real time.

#include <vector>

#include "engine/runtime/service.h"

namespace engine {

class Animator;

class AnimatorSystem final : public Service {
public:
    void Update(float dt) override;
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    std::vector<Animator*> animators_;  // null where one was removed during a walk
    bool walking_ = false;
};

}  // namespace engine
