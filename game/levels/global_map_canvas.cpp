#include "game/levels/global_map_canvas.h"

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/map_level_mark.h"

namespace game {
namespace {

engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}

}  // namespace

ENGINE_REGISTER_COMPONENT(GlobalMapCanvas)

void GlobalMapCanvas::CheckOneMarkPerLevel(engine::CheckReport& report) const {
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
    if (_wasInitialised) return;
    _wasInitialised = true;
    if (_playButton) _playButton->SetActive(false);
    if (_selfCanvas) _selfCanvas->SetActive(false);
    // The loader refused a level marked twice; the first mark of a level is the one used.
    for (MapLevelMark* mark : _marksList)
        if (mark) _marks.emplace(mark->Level(), mark);
}

void GlobalMapCanvas::ActivateFirstMark() {
    if (_marksList.empty() || !_marksList.front()) return;
    _marksList.front()->GetNode().SetActive(true);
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
    CancelInvoke(_hideAfterFade);
    DataController::SetIsGlobalMapOpen(true);
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    _marks.at(level)->ChangeState(LevelMarkState::Active);
    if (_selfCanvas) _selfCanvas->SetActive(true);
    _isFirstLevel = firstLevel;
    _isOpen = true;
}

void GlobalMapCanvas::TogglePlayButton(bool state) {
    if (_playButton) _playButton->SetActive(state);
}

void GlobalMapCanvas::Close() {
    // Pressed again while the map fades out, or with no map open: nothing to close.
    if (!_isOpen) return;
    _isOpen = false;
    DataController::SetIsGlobalMapOpen(false);
    Bus().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
    if (_isFirstLevel) {
        Bus().Broadcast(MessagesKeys::LOAD_CURRENT_LEVEL);
        Bus().Broadcast(MessagesKeys::START_MOVEMENT_TUTORIAL);
    } else {
        Bus().Broadcast(MessagesKeys::NEXT_LEVEL_CLICKED);
    }
    Bus().Broadcast(MessagesKeys::ON_GLOBAL_MAP_CLOSED);
    TogglePlayButton(false);
    // Saved together with the closed map, so that a game quit during the fade cannot leave the
    // entered level's mark Active beside the next one.
    if (MapLevelMark* entered = MapLevelMark::CurrentMark())
        entered->ChangeState(LevelMarkState::Completed);
    MapLevelMark::ClearCurrentMark();
    _hideAfterFade = Invoke(kCloseFadeSeconds, [this] { HideScreen(); });
}

void GlobalMapCanvas::HideScreen() {
    if (_selfCanvas) _selfCanvas->SetActive(false);
}

}  // namespace game
