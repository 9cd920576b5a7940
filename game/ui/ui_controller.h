#pragma once
// The main screen canvas's controller. Every level scene opens by fading in from the fader's
// full-screen image; FadeIn covers the screen again (the end of a level scene) and runs a
// callback once it is covered. While enabled it hears FADE_IN, and hears the task events for
// the screen's task panel.

#include <functional>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class FadeCanvas;
class TasksPanelController;

class UIController final : public engine::Component {
    ENGINE_COMPONENT(UIController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_fadeCanvas", &UIController::_fadeCanvas);
        f.Add("_tasksPanelController", &UIController::_tasksPanelController).Optional();
    }

    void FadeIn(std::function<void()> callback);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ListenForTasks(bool listen);

    FadeCanvas* _fadeCanvas = nullptr;
    TasksPanelController* _tasksPanelController = nullptr;
};

}  // namespace game
