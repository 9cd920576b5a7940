/*
 * Recounts the parts of the open construct items on every task event instead of keeping a running
 * total. PrepareTask shows the panel and fills in the picture and caption before counting, while
 * ResetTask only counts. The count then decides the rest: the pulse, the slider and its text, or
 * hiding the panel.
 */
#include "game/levels/tasks_panel_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/construction/active_construct_items_handler.h"
#include "game/construction/construct_item.h"
#include "game/construction/task_configuration.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TasksPanelController)

void TasksPanelController::PrepareTask(const TaskConfiguration* config) {
    // Shown before the count, since RecalculateProgress may hide the panel again.
    EnablePanel();
    // Without a configuration the previous picture and caption stay.
    if (config) {
        SetImage(config->Sprite);
        SetText(config->Text);
    }
    RecalculateProgress();
}

void TasksPanelController::ResetTask() {
    RecalculateProgress();
}

void TasksPanelController::RecalculateProgress() {
    using namespace engine::tween;
    int progress = 0;
    int maxProgress = 0;
    // Items at 2 of 5 and 0 of 3 parts add up to 2 of 8, shown as "2/8".
    for (const ConstructItem* item : ActiveConstructItemsHandler::ActiveItems()) {
        progress += item->PartsCount();
        maxProgress += item->TotalPartsCount();
    }
    if (progress == 1) {
        Kill(*_panelTransform);
        Scale(*_panelTransform, 1.0f, 0.1f);
    } else if (progress == 0) {
        // Each recount at zero starts the pulse afresh; killing the old one first keeps two
        // endless loops from working on the same scale.
        Kill(*_panelTransform);
        PunchScale(*_panelTransform, {0.1f, 0.1f, 0.1f}, kPulseSeconds, 0, 1)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // With no items open both sums are 0, so that case hides the panel as well. The slider and
    // text then keep their last values.
    if (maxProgress == progress) {
        DisablePanel();
        return;
    }
    SetMaxProgress(static_cast<float>(maxProgress));
    SetProgress(static_cast<float>(progress));
    SetProgressText(progress, maxProgress);
}

void TasksPanelController::SetImage(const std::string& sprite) {
    _taskImage->SetSprite(sprite);
}

void TasksPanelController::SetText(const std::string& text) {
    _taskText->SetText(text);
}

void TasksPanelController::SetProgress(float value) {
    _taskProgressSlider->SetValue(value);
}

void TasksPanelController::SetMaxProgress(float value) {
    _taskProgressSlider->SetMaxValue(value);
}

void TasksPanelController::SetProgressText(int progress, int maxProgress) {
    _progressText->SetText(std::to_string(progress) + "/" + std::to_string(maxProgress));
}

}  // namespace game
