/*
 * Runs the global map screen from opening to the fade after closing. Opening locks movement, marks
 * the requested level Active, scrolls to its mark and starts a routine that brings the marks in
 * one after another. The play button closes the map, which unlocks movement, broadcasts what
 * should load next and completes the mark that was entered. _isOpen lets one press close the map
 * once, while _marks, filled by Initialise, finds the mark of a level.
 */
#include "game/levels/global_map_canvas.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/map_level_mark.h"

namespace game {
namespace {

constexpr float kPlayShakeSeconds = 1.0f;
constexpr float kPlayShakeStrength = 0.2f;

// The scroll position along one axis that brings a rectangle's centre to the viewport's centre.
float Centred(float position, float viewportCentre, float markCentre, float extent) {
    // Content no larger than the viewport leaves nothing to scroll, and the division below would
    // have no valid divisor.
    if (extent <= 0) return position;
    // The extent is the content size beyond the viewport, so dividing by it turns a distance into
    // normalized scroll. At position 0.5, with a viewport centre of 200, a mark centre of 350 and
    // an extent of 1000, the result is 0.65. Marks near an edge are clamped and end up off centre.
    return std::clamp(position - (viewportCentre - markCentre) / extent, 0.0f, 1.0f);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(GlobalMapCanvas)

void GlobalMapCanvas::CheckOneMarkPerLevel(engine::CheckReport& report) const {
    // Each mark is compared with the ones before it, so the failure names the later duplicate, and
    // the break reports it once however many earlier marks share its level.
    for (std::size_t i = 0; i < _marksList.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (_marksList[i] && _marksList[j] &&
                _marksList[i]->Level() == _marksList[j]->Level()) {
                report.Fail("_marksList[" + std::to_string(i) + "]",
                            "a second mark for level " + std::to_string(_marksList[i]->Level()));
                break;
            }
}

void GlobalMapCanvas::OnCreate() {
    Initialise();
}

void GlobalMapCanvas::OnEnable() {
    Bus().AddListener(MessagesKeys::SHOW_GLOBAL_MAP_FIRST_LEVEL, this,
                      &GlobalMapCanvas::OpenFirstLevel);
    Bus().AddListener(MessagesKeys::OPEN_GLOBAL_MAP, this, &GlobalMapCanvas::Open);
    Bus().AddListener(MessagesKeys::TOGGLE_PLAY_BUTTON_ON_MAP, this,
                      &GlobalMapCanvas::TogglePlayButton);
    if (engine::Button* button = PlayButtonWidget())
        button->OnClick().Add(this, &GlobalMapCanvas::Close);
}

void GlobalMapCanvas::OnDisable() {
    Bus().RemoveListener(MessagesKeys::SHOW_GLOBAL_MAP_FIRST_LEVEL, this,
                         &GlobalMapCanvas::OpenFirstLevel);
    Bus().RemoveListener(MessagesKeys::OPEN_GLOBAL_MAP, this, &GlobalMapCanvas::Open);
    Bus().RemoveListener(MessagesKeys::TOGGLE_PLAY_BUTTON_ON_MAP, this,
                         &GlobalMapCanvas::TogglePlayButton);
    if (engine::Button* button = PlayButtonWidget())
        button->OnClick().Remove(this, &GlobalMapCanvas::Close);
}

engine::Button* GlobalMapCanvas::PlayButtonWidget() const {
    return _playButton ? _playButton->GetComponent<engine::Button>() : nullptr;
}

void GlobalMapCanvas::Initialise() {
    // Reached from both OnCreate and CanOpen, whichever comes first. A second run would hide a map
    // already open and shrink its marks to nothing.
    if (_wasInitialised) return;
    _wasInitialised = true;
    if (_playButton) _playButton->SetActive(false);
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    if (_selfCanvas) _selfCanvas->SetActive(false);
    // The loader refused a level marked twice; the first mark of a level is the one used.
    for (MapLevelMark* mark : _marksList) {
        if (!mark) continue;
        // Hidden until its entrance, so that no mark shows before its turn.
        mark->GetNode().SetLocalScale({0, 0, 0});
        _marks.emplace(mark->Level(), mark);
    }
}

void GlobalMapCanvas::ActivateFirstMark() {
    if (_marksList.empty() || !_marksList.front()) return;
    _marksList.front()->GetNode().SetActive(true);
    // From now on NeedsPointing picks the level 0 mark instead of the level 1 mark.
    _hasFirstLevel = true;
}

bool GlobalMapCanvas::CanOpen(int level) {
    Initialise();
    return _marks.contains(level);
}

void GlobalMapCanvas::OpenFirstLevel() {
    OpenOn(0, true);
}

void GlobalMapCanvas::Open(int level) {
    OpenOn(level, false);
}

void GlobalMapCanvas::OpenOn(int level, bool firstLevel) {
    if (!CanOpen(level)) {
        engine::log::Error("global map '{}' has no mark for level {}; it stays closed",
                           GetNode().Path(), level);
        return;
    }
    // A map reopened during its closing fade would otherwise be switched off by the pending
    // HideScreen.
    CancelInvoke(_hideAfterFade);
    DataController::SetIsGlobalMapOpen(true);
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    MapLevelMark& mark = *_marks.at(level);
    mark.ChangeState(LevelMarkState::Active);
    if (_selfCanvas) _selfCanvas->SetActive(true);
    if (_canvasGroup) {
        // The closing fade may still be running and would pull the alpha back to 0.
        engine::tween::Kill(*_canvasGroup);
        _canvasGroup->SetAlpha(1);
    }
    if (_levelText) {
        // Levels count from 0 in code and from 1 on screen, so level 0 is captioned with 1.
        std::string caption = engine::Translate("Level") + ": " + std::to_string(level + 1);
        _levelText->SetText(std::move(caption));
    }
    _isFirstLevel = firstLevel;
    _isOpen = true;
    CentreOn(mark);
    // An entrance left from an earlier opening would activate marks alongside the new one.
    StopRoutine(_marksEntrance);
    _marksEntrance = StartRoutine(ActivateMarks());
}

// Horizontally first, then vertically, each from the mark's bounds as they are then.
void GlobalMapCanvas::CentreOn(const MapLevelMark& mark) {
    if (!_scroll) return;
    const engine::Vec2 viewport = _scroll->ViewportSize();
    const engine::Vec2 extent = _scroll->ContentSize() - viewport;
    const float x = _scroll->BoundsInViewport(mark.GetNode()).Center().x;
    _scroll->SetHorizontalNormalizedPosition(
        Centred(_scroll->HorizontalNormalizedPosition(), viewport.x / 2, x, extent.x));
    const float y = _scroll->BoundsInViewport(mark.GetNode()).Center().y;
    _scroll->SetVerticalNormalizedPosition(
        Centred(_scroll->VerticalNormalizedPosition(), viewport.y / 2, y, extent.y));
}

// Only while the player is on level 0: the Active first-level mark when it is shown, else the
// Active mark of level 1.
bool GlobalMapCanvas::NeedsPointing(const MapLevelMark& mark) const {
    if (DataController::Level() != 0 || mark.CurrentState() != LevelMarkState::Active) return false;
    // With the first mark shown, an Active level 0 mark is pointed at; without it, an Active level
    // 1 mark is.
    return _hasFirstLevel ? mark.Level() == 0 : mark.Level() == 1;
}

engine::Routine GlobalMapCanvas::ActivateMarks() {
    for (MapLevelMark* mark : _marksList) {
        // The wait comes before each mark, so the first one also appears after a delay, and an
        // empty slot in the list still takes its turn.
        co_await engine::WaitSeconds{kMarkStaggerSeconds};
        if (mark) mark->Activate(NeedsPointing(*mark));
    }
}

void GlobalMapCanvas::DeactivateMarks() {
    for (MapLevelMark* mark : _marksList)
        if (mark) mark->Deactivate();
}

void GlobalMapCanvas::TogglePlayButton(bool state) {
    // Asking for the state the button already has does nothing, which keeps a second endless shake
    // from being started on top of the first.
    if (!_playButton || _playButton->ActiveSelf() == state) return;
    using namespace engine::tween;
    if (state) {
        _playButton->SetActive(true);
        ShakeScale(*_playButton, kPlayShakeSeconds,
                   {kPlayShakeStrength, kPlayShakeStrength, kPlayShakeStrength}, 1, 0, true)
            .SetLoops(-1);
        return;
    }
    _playButton->SetActive(false);
    Kill(*_playButton);
    // The shake can be stopped at any point of its swing, so the scale is put back for the next
    // showing.
    _playButton->SetLocalScale({1, 1, 1});
}

void GlobalMapCanvas::Close() {
    // Pressed again while the map fades out, or with no map open: nothing to close.
    if (!_isOpen) return;
    _isOpen = false;
    DataController::SetIsGlobalMapOpen(false);
    Bus().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
    // A map opened by OpenFirstLevel loads the current level and starts the movement tutorial; one
    // opened by Open reports the click for the next level instead.
    if (_isFirstLevel) {
        Bus().Broadcast(MessagesKeys::LOAD_CURRENT_LEVEL);
        Bus().Broadcast(MessagesKeys::START_MOVEMENT_TUTORIAL);
    } else {
        Bus().Broadcast(MessagesKeys::NEXT_LEVEL_CLICKED);
    }
    Bus().Broadcast(MessagesKeys::ON_GLOBAL_MAP_CLOSED);
    // Stopped before the marks are deactivated, or the routine could activate the remaining ones
    // on a closing map.
    StopRoutine(_marksEntrance);
    DeactivateMarks();
    // Fetched before ClearCurrentMark below; it may be null, in which case the map closes without
    // completing a mark.
    MapLevelMark* entered = MapLevelMark::CurrentMark();
    if (entered) entered->Close();
    TogglePlayButton(false);
    // Saved together with the closed map, so that a game quit during the fade cannot leave the
    // entered level's mark Active beside the next one.
    if (entered) entered->ChangeState(LevelMarkState::Completed);
    MapLevelMark::ClearCurrentMark();
    if (_canvasGroup) engine::tween::Fade(*_canvasGroup, 0, kCloseFadeSeconds);
    // The screen stays active until the fade has had its time. The handle is kept so that OpenOn
    // can cancel the hiding.
    _hideAfterFade = Invoke(kCloseFadeSeconds, [this] { HideScreen(); });
}

void GlobalMapCanvas::HideScreen() {
    if (_selfCanvas) _selfCanvas->SetActive(false);
}

}  // namespace game
