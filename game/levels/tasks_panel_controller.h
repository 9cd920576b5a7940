#pragma once
// The task panel: the icon and caption of the construct item opened last, and the parts
// delivered against those required over every item open now. It pulses while nothing has been
// delivered, settles with the first part, and hides when nothing is left to deliver. The
// screen's UI controller subscribes it to the task events.

#include <string>

#include "engine/reflect/fields.h"
#include "game/ui/panel_controller.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

struct TaskConfiguration;

class TasksPanelController final : public PanelController {
    ENGINE_COMPONENT(TasksPanelController)
public:
    template <class F>
    static void Reflect(F& f) {
        PanelController::Reflect(f);
        f.Add("_taskImage", &TasksPanelController::_taskImage);
        f.Add("_taskText", &TasksPanelController::_taskText);
        f.Add("_progressText", &TasksPanelController::_progressText);
        f.Add("_taskProgressSlider", &TasksPanelController::_taskProgressSlider);
        f.Add("_panelTransform", &TasksPanelController::_panelTransform);
    }

    // TASK_SELECTED.
    void PrepareTask(const TaskConfiguration* config);
    // TASK_COMPLETED.
    void ResetTask();
    // TASK_UPDATED and ON_ITEM_BUILT.
    void RecalculateProgress();

    void SetImage(const std::string& sprite);
    void SetText(const std::string& text);
    void SetProgress(float value);
    void SetMaxProgress(float value);
    void SetProgressText(int progress, int maxProgress);

    static constexpr float kPulseSeconds = 0.5f;

private:
    engine::Image* _taskImage = nullptr;
    engine::Text* _taskText = nullptr;
    engine::Text* _progressText = nullptr;
    engine::Slider* _taskProgressSlider = nullptr;
    engine::Node* _panelTransform = nullptr;
};

}  // namespace game
