/*
 * Runs one level's mark on the map: its stored state, its info panel, its entrance and its idle
 * bounce. Activate plays the entrance, whose end may call for the pointer and starts the bounce on
 * an Active mark. A click fills in the panel for the mark's state, closes the mark that was
 * current, opens its own panel and takes its place as current. That current mark is shared by all
 * marks, which is how one mark finds another to close.
 */
#include "game/levels/map_level_mark.h"

#include <string>

#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/money_text.h"
#include "game/levels/global_map_canvas.h"

namespace game {
namespace {

using engine::tween::Ease;

constexpr float kPanelSeconds = 0.5f;
constexpr float kBounceStepSeconds = 0.2f;

// One slot for all marks, held weakly: once the current mark is destroyed, CurrentMark gives null
// rather than a dangling pointer.
engine::Weak<MapLevelMark>& Current() {
    static engine::Weak<MapLevelMark> current;
    return current;
}

// "{0}" of a translated format replaced by a number.
std::string FormatNumber(std::string format, int value) {
    const std::size_t at = format.find("{0}");
    // Replaces the first "{0}" and its 3 characters; a translation without the placeholder comes
    // back unchanged.
    if (at != std::string::npos) format.replace(at, 3, std::to_string(value));
    return format;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(MapLevelMark)

MapLevelMark* MapLevelMark::CurrentMark() {
    return Current().Get();
}

void MapLevelMark::ClearCurrentMark() {
    Current() = {};
}

void MapLevelMark::OnCreate() {
    _rect = GetNode().GetComponent<engine::UiRect>();
    // The resting height has to be recorded before BuildBounce, which builds its moves from it,
    // and before anything shifts the mark.
    _startAnchorPosY = _rect ? _rect->AnchoredPosition().y : 0.0f;
    BuildBounce();
    HidePanel(_closedPanel);
    HidePanel(_activePanel);
    ChangeState(DataController::GetLevelMarkState(_level));
}

void MapLevelMark::OnEnable() {
    if (_button) _button->OnClick().Add(this, &MapLevelMark::HandleButtonClick);
}

void MapLevelMark::OnDisable() {
    if (_button) _button->OnClick().Remove(this, &MapLevelMark::HandleButtonClick);
}

void MapLevelMark::HidePanel(engine::Node* panel) {
    if (panel) panel->SetActive(false);
}

// Up by the bounce height and back, then a squash; the whole played forwards and backwards
// forever. Kept (no auto-kill) so that each entrance can restart it.
void MapLevelMark::BuildBounce() {
    using namespace engine::tween;
    // With a rect, one pass lasts 0.2 s up, 0.2 s down and 0.2 s of squash, 0.6 s in all; Yoyo
    // then plays it in reverse. The squash narrows one axis as it widens the other: 0.9 x 1.11 is
    // about 1, so the mark seems to keep its size.
    _activeMarkSeq = NewSequence();
    if (_rect) {
        _activeMarkSeq
            .Append(AnchorMoveY(*_rect, _startAnchorPosY + kBounceHeight, kBounceStepSeconds))
            .Append(AnchorMoveY(*_rect, _startAnchorPosY, kBounceStepSeconds));
    }
    _activeMarkSeq.Append(ScaleY(GetNode(), 0.9f, kBounceStepSeconds))
        .Join(ScaleX(GetNode(), 1.11f, kBounceStepSeconds))
        .SetLoops(-1, LoopType::Yoyo)
        .SetAutoKill(false)
        .SetLink(*this);
    // Paused before the settling is attached: a mark that never bounced has nothing to settle.
    _activeMarkSeq.Pause();
    _activeMarkSeq.OnPause([this] { SettleBounce(); });
}

void MapLevelMark::SettleBounce() {
    using namespace engine::tween;
    // A pause can fall anywhere in the bounce, so scale and height are both eased back to rest.
    Scale(GetNode(), 1.0f, kBounceStepSeconds);
    if (_rect) AnchorMoveY(*_rect, _startAnchorPosY, kBounceStepSeconds);
}

void MapLevelMark::ChangeState(LevelMarkState state) {
    _currentState = state;
    // The state is written back even when OnCreate has just read it from the store. The switch
    // below picks the panel that the next click opens; it does not show or hide one itself.
    DataController::SaveLevelMarkState(_level, state);
    switch (state) {
        case LevelMarkState::Closed:
            ChangeImageColor(_closedColor);
            _currentPanel = _closedPanel;
            break;
        case LevelMarkState::Active:
            ChangeImageColor(_activeColor);
            _currentPanel = _activePanel;
            break;
        case LevelMarkState::Completed:
            ChangeImageColor(_completedColor);
            _currentPanel = nullptr;
            if (_button) _button->SetInteractable(false);
            break;
    }
}

void MapLevelMark::ChangeImageColor(engine::Color color) {
    if (!_markImage) return;
    // Keeps the image's present alpha, so a state's colour changes the tint and not the
    // transparency.
    color.a = _markImage->Alpha();
    _markImage->SetColor(color);
}

void MapLevelMark::OnClickClosed() {
    // Levels count from 0 and are shown from 1: the mark with _level 3 asks for level 4.
    if (_closedText)
        _closedText->SetText(FormatNumber(engine::Translate("Need Level") + ": {0}", _level + 1));
}

void MapLevelMark::OnClickActive() {
    // Pausing also runs SettleBounce through the OnPause callback, so the mark comes to rest while
    // its panel is open.
    _activeMarkSeq.Pause();
    if (_activeMoneyText) _activeMoneyText->SetText(MoneyText(_levelMoney));
    if (_activeLevelNameText) _activeLevelNameText->SetText(engine::Translate(_levelName));
}

void MapLevelMark::HandleButtonClick() {
    const GlobalMapCanvas* map = GetNode().GetComponentInParent<GlobalMapCanvas>();
    if (!map || !map->IsOpen() || _currentState == LevelMarkState::Completed) return;
    if (_currentState == LevelMarkState::Closed)
        OnClickClosed();
    else
        OnClickActive();
    // Closing comes before this mark's own button and panel are touched. If this mark is already
    // the current one, Close re-enables its button and starts shrinking its panel, and the lines
    // below then override both.
    if (MapLevelMark* previous = CurrentMark()) previous->Close();
    Bus().Broadcast(MessagesKeys::TOGGLE_PLAY_BUTTON_ON_MAP,
                    _currentState == LevelMarkState::Active);
    if (_button) _button->SetInteractable(false);
    if (_currentPanel) {
        using namespace engine::tween;
        // A panel that is still shrinking from Close has a tween heading for scale 0; it must go
        // before the opening tween starts.
        Kill(*_currentPanel);
        _currentPanel->SetActive(true);
        _currentPanel->SetLocalScale({0, 0, 0});
        Scale(*_currentPanel, 1.0f, kPanelSeconds).SetEase(Ease::OutBack);
    }
    Current() = this;
    if (_level == 0 || _level == 1) Bus().Broadcast(MessagesKeys::STOP_POINTING);
}

void MapLevelMark::Close() {
    // Makes the mark clickable again after HandleButtonClick switched its button off. A Completed
    // mark stays unclickable, as ChangeState left it.
    if (_button && _currentState != LevelMarkState::Completed) _button->SetInteractable(true);
    if (!_currentPanel) return;
    using namespace engine::tween;
    Kill(*_currentPanel);
    // Shrinking starts from full size even when the opening tween was cut off halfway. The panel's
    // node stays active at scale 0.
    _currentPanel->SetLocalScale({1, 1, 1});
    Scale(*_currentPanel, 0.0f, kPanelSeconds).SetEase(Ease::InBack);
}

void MapLevelMark::Activate(bool isNeedPointing) {
    using namespace engine::tween;
    engine::Node& node = GetNode();
    node.SetLocalScale({0, 0, 0});
    Scale(node, 1.0f, kEntranceSeconds).SetEase(Ease::OutBack);
    node.SetLocalEulerAngles({0, 0, 0});
    // A turn of 360 degrees ends at the angle it began with, so it needs the full-turn mode to be
    // seen as a spin. It lasts as long as the growth above, and its end marks the end of the
    // entrance.
    LocalRotate(node, {0, 0, 360}, kEntranceSeconds, RotateMode::FullTurns)
        .SetEase(Ease::Linear)
        .OnComplete([this, isNeedPointing] { OnEntranceDone(isNeedPointing); });
}

void MapLevelMark::OnEntranceDone(bool isNeedPointing) {
    if (isNeedPointing)
        Bus().Broadcast(MessagesKeys::START_POINTING, _icon ? _icon : &GetNode(), true);
    // The bounce waits for the entrance because both drive this node's scale. Restart plays it
    // from the beginning, so the same sequence serves each entrance.
    if (_currentState == LevelMarkState::Active) _activeMarkSeq.Restart();
}

void MapLevelMark::Deactivate() {
    using namespace engine::tween;
    // Starts from full size whatever scale the mark has now; InBack swells it slightly before it
    // shrinks to 0.
    GetNode().SetLocalScale({1, 1, 1});
    Scale(GetNode(), 0.0f, kPanelSeconds).SetEase(Ease::InBack);
}

}  // namespace game
