/*
 * Walks the enrolled animators, picking scaled or real seconds for each one separately.
 */
#include "engine/animation/animator_system.h"

#include "engine/animation/animator.h"
#include "engine/runtime/time.h"

namespace engine {

void AnimatorSystem::Update(float dt) {
    animators_.Walk(
        [dt](Animator& a) { a.Step(a.UsesUnscaledTime() ? Time::UnscaledDeltaTime() : dt); });
}

}  // namespace engine
