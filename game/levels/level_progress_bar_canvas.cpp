/*
 * Builds a row of segments between two border rects and moves a highlight along it. OnCreate
 * measures the borders and builds the row for the stored stage; each segment is handed its
 * building's manager and a callback to OnSliderFull. The list of segments and the highlight index
 * belong together: the list is kept left to right and the index steps through it. A stage change
 * destroys the row and builds the next one from the same measurements.
 */
#include "game/levels/level_progress_bar_canvas.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/scene_loader.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/construction/construction_manager.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/level_progrees_bar_item.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelProgressBarCanvas)

void LevelProgressBarCanvas::OnCreate() {
    _barLength = _rightBorder->AnchoredPosition().x - _leftBorder->AnchoredPosition().x;
    _barPosY = _rightBorder->AnchoredPosition().y;
    InitLevelBar(DataController::Stage());
}

void LevelProgressBarCanvas::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CLOSE_CURRENT_LEVEL, this,
                                             &LevelProgressBarCanvas::NextLevel);
}

void LevelProgressBarCanvas::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLOSE_CURRENT_LEVEL, this,
                                                &LevelProgressBarCanvas::NextLevel);
}

void LevelProgressBarCanvas::SetLevelNumber(int level) {
    _levelText->SetText(std::to_string(level));
}

bool LevelProgressBarCanvas::IsValidConfig(int level) const {
    if (level < 0 || level >= static_cast<int>(_levelsConfigs.size())) {
        engine::log::Error("progress bar '{}' has no config for stage {} (it has {})",
                           GetNode().Path(), level, _levelsConfigs.size());
        return false;
    }
    const LevelProgreesBarConfig& config = _levelsConfigs[static_cast<std::size_t>(level)];
    // Each segment takes the manager at its own index, so with fewer managers than icon entries
    // the build loop would read past the end. Surplus managers pass the check and get no segment.
    if (config._managers.size() < config._itemsConfig.size()) {
        engine::log::Error("progress bar '{}', stage {}: {} segments but only {} buildings",
                           GetNode().Path(), level, config._itemsConfig.size(),
                           config._managers.size());
        return false;
    }
    return true;
}

void LevelProgressBarCanvas::InitLevelBar(int level) {
    // The number comes from the stored level, not from the stage passed in, and is set even when
    // the stage has no valid config. A stored level of 0 shows as 1.
    SetLevelNumber(DataController::Level() + 1);
    if (!IsValidConfig(level)) return;
    const LevelProgreesBarConfig& config = _levelsConfigs[static_cast<std::size_t>(level)];
    const int n = static_cast<int>(config._itemsConfig.size());
    const float rightX = _rightBorder->AnchoredPosition().x;
    for (int j = 0; j < n; ++j) {
        // j counts from the right and k from the left: with n = 3, j = 0, 1, 2 builds entries 2,
        // 1, 0.
        const auto k = static_cast<std::size_t>(n - 1 - j);
        engine::Node* node = engine::Instantiate(*_barItemTemplate, _slidersParent);
        auto* bar = node ? node->GetComponent<LevelProgreesBarItem>() : nullptr;
        if (!bar) {
            engine::log::Error(
                "progress bar '{}': its segment template has no LevelProgreesBarItem",
                GetNode().Path());
            return;
        }
        const LevelProgreesBarItemConfig& icons = config._itemsConfig[k];
        // With borders at -600 and 600 and n = 4, x runs 600, 300, 0, -300 and each slider is 300
        // - 50 = 250 wide.
        bar->Init({rightX - _barLength * static_cast<float>(j) / static_cast<float>(n), _barPosY},
                  _barLength / static_cast<float>(n) - kSegmentGap, icons._iconUnactive,
                  icons._iconActive, *config._managers[k], [this] { OnSliderFull(); });
        _currentBars.push_back(bar);
    }
    // The segments were added right to left; reversing makes index 0 the leftmost, which is the
    // order OnSliderFull steps through.
    std::reverse(_currentBars.begin(), _currentBars.end());
    if (!_currentBars.empty()) _currentBars.front()->ActivateBar();
    _currentBar = 0;
}

void LevelProgressBarCanvas::DeletePrevLevelBar() {
    for (LevelProgreesBarItem* bar : _currentBars) GetNode().GetScene().Destroy(bar->GetNode());
    _currentBars.clear();
}

void LevelProgressBarCanvas::NextLevel(int prevLevel) {
    // The old row goes first: InitLevelBar appends to _currentBars and then reverses the whole
    // list, so leftovers would be mixed with the new segments.
    DeletePrevLevelBar();
    InitLevelBar(prevLevel + 1);
}

void LevelProgressBarCanvas::OnSliderFull() {
    // The size becomes an int before 1 is taken off, so an empty bar gives -1 and returns here
    // instead of wrapping round to a huge unsigned value.
    if (_currentBar >= static_cast<int>(_currentBars.size()) - 1) return;
    ++_currentBar;
    _currentBars[static_cast<std::size_t>(_currentBar)]->ActivateBar();
}

}  // namespace game
