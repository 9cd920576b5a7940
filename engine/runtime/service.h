#pragma once
// An engine service (physics, navigation, tweens, rendering...) ticked by the frame loop.
// Services are created on first use through Engine::GetService<T>() and live as long as the
// engine; they hear when a scene is about to be unloaded.

namespace engine {

class Scene;

class Service {
public:
    virtual ~Service() = default;
    // Lower orders tick first within each phase.
    virtual int Order() const { return 0; }
    virtual void FixedStep(float /*dt*/) {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    // After the late update: renderers draw and present here.
    virtual void EndFrame() {}
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
