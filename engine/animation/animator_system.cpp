#include "engine/animation/animator_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/runtime/time.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (walking_)
        *it = nullptr;
    else
        animators_.erase(it);
}

void AnimatorSystem::Update(float dt) {
    walking_ = true;
    // Animators enabled by event listeners during the walk start next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i])
            a->Step(a->UsesUnscaledTime() ? Time::UnscaledDeltaTime() : dt);
    walking_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace engine
