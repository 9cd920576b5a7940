/*
 * Moves the registered virtual cameras each late update, picks one, and gives the main camera
 * either its pose or a mix with the pose being left. output_ keeps the last computed pose, so a
 * blend interrupted halfway can start from what is on screen. active_ is a raw pointer, which is
 * why Unregister and OnSceneUnloading clear it.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

void CameraBrain::Register(VirtualCamera& camera) {
    cameras_.Add(camera);
}

void CameraBrain::Unregister(VirtualCamera& camera) {
    cameras_.Remove(camera);
    // What is shown stays; the next pick blends away from it.
    if (active_ == &camera) active_ = nullptr;
}

void CameraBrain::OnSceneUnloading(Scene& scene) {
    // Only an active camera living in another scene keeps the state; with active_ already null,
    // the reset below runs whichever scene unloads.
    if (active_ && &active_->GetScene() != &scene) return;
    active_ = nullptr;
    from_ = {};
    shown_ = false;
    blending_ = false;
}

float CameraBrain::BlendProgress() const {
    // blendLength_ is 0 until the first blend starts, so blending_ also guards the division.
    return blending_ ? std::min(1.0f, blendElapsed_ / blendLength_) : 1.0f;
}

VirtualCamera* CameraBrain::Pick() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_.Items()) {
        if (!c) continue;
        if (!best || c->Priority() > best->Priority() ||
            (c->Priority() == best->Priority() && c->ActivationOrder() > best->ActivationOrder()))
            best = c;
    }
    return best;
}

void CameraBrain::LateUpdate(float dt) {
    const float step = ignoreTimeScale_ ? Time::UnscaledDeltaTime() : dt;
    cameras_.Walk([step](VirtualCamera& c) { c.UpdatePose(step, false); });
    VirtualCamera* best = Pick();
    if (!best) return;  // nothing to show: the main camera is left as it is

    // The switching frame starts at elapsed 0 and adds no step. With a blend time of 1 and steps
    // of 0.25, the following frames reach 0.25, 0.5, 0.75 and then 1, where the blend ends.
    if (best != active_) {
        if (!shown_ || blend_ <= 0) {
            blending_ = false;
        } else {
            // From the camera being left while it lives; mid-blend, from what is on screen.
            if (blending_ || !active_) {
                from_ = {};
                fromPose_ = output_;
            } else {
                from_ = Weak<VirtualCamera>(active_);
                fromPose_ = active_->Pose();
            }
            blending_ = true;
            blendElapsed_ = 0;
            blendLength_ = blend_;
        }
        active_ = best;
    } else if (blending_) {
        blendElapsed_ += step;
    }

    CameraPose pose = active_->Pose();
    if (blending_ && blendElapsed_ >= blendLength_) {
        blending_ = false;  // arrived: exactly the camera's own pose
    } else if (blending_) {
        // Reading the pose anew lets the blend leave a camera that is still moving; once that
        // camera is destroyed, fromPose_ holds its last value.
        if (const VirtualCamera* from = from_.Get()) fromPose_ = from->Pose();
        const float e = tween::Evaluate(ease_, blendElapsed_ / blendLength_);
        pose = {Lerp(fromPose_.position, pose.position, e),
                Slerp(fromPose_.rotation, pose.rotation, e),
                Lerp(fromPose_.fieldOfView, pose.fieldOfView, e)};
    }
    output_ = pose;
    shown_ = true;
    Write(pose);
}

void CameraBrain::Write(const CameraPose& pose) {
    Camera* camera = main_.Get();
    // Camera::Main() is asked again only when the cached camera is gone or inactive.
    if (!camera || !camera->IsActiveAndEnabled()) {
        camera = Camera::Main();
        main_ = Weak<Camera>(camera);
    }
    if (!camera) return;
    camera->GetNode().SetPosition(pose.position);
    camera->GetNode().SetRotation(Normalize(pose.rotation));
    camera->SetFieldOfView(pose.fieldOfView);
}

}  // namespace engine
