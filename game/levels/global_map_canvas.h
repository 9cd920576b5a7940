#pragma once
// The global map between levels: one mark per level. Opening it on a level makes that level's
// mark Active and locks the player's movement; the play button closes it and starts the level
// (the first level with its movement hint). Whether the map is open is saved, so a game closed
// on the map reopens on it.
//
// The map's screen is a child node (`_selfCanvas`), shown while the map is open; the map's own
// node stays active so that it keeps hearing its events. Opening centres the scroll view on the
// level's mark and brings the marks in one after another; play shrinks them away and fades the
// whole map out.

#include <map>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {
class Button;
class CanvasGroup;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class MapLevelMark;

class GlobalMapCanvas final : public engine::Component {
    ENGINE_COMPONENT(GlobalMapCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_marksList", &GlobalMapCanvas::_marksList);
        f.Add("_selfCanvas", &GlobalMapCanvas::_selfCanvas);
        f.Add("_playButton", &GlobalMapCanvas::_playButton);
        f.Add("_canvasGroup", &GlobalMapCanvas::_canvasGroup).Optional();
        f.Add("_levelText", &GlobalMapCanvas::_levelText).Optional();
        f.Add("_scroll", &GlobalMapCanvas::_scroll).Optional();
        f.Check(&GlobalMapCanvas::CheckOneMarkPerLevel);
    }

    // Shows the very first level's mark (hidden in level data unless this is called).
    void ActivateFirstMark();
    void OpenFirstLevel();
    void Open(int level);
    // The play button.
    void Close();
    void TogglePlayButton(bool state);
    // Brings the marks in, 0.05 s apart; the pointer goes to the first level's mark while the
    // player is on level 0.
    engine::Routine ActivateMarks();
    void DeactivateMarks();

    // The map opens only on a level that has a mark.
    bool CanOpen(int level);
    bool IsOpen() const { return _isOpen; }
    bool IsPlayButtonShown() const { return _playButton && _playButton->ActiveSelf(); }
    engine::Node* PlayButton() const { return _playButton; }
    const std::vector<MapLevelMark*>& MarksList() const { return _marksList; }

    static constexpr float kCloseFadeSeconds = 1.0f;
    static constexpr float kMarkStaggerSeconds = 0.05f;

protected:
    // A second mark for a level could never be opened.
    void CheckOneMarkPerLevel(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialise();
    // The play button's widget, when the button node has one; its clicks close the map.
    engine::Button* PlayButtonWidget() const;
    void OpenOn(int level, bool firstLevel);
    void HideScreen();
    void CentreOn(const MapLevelMark& mark);
    bool NeedsPointing(const MapLevelMark& mark) const;

    std::vector<MapLevelMark*> _marksList;
    engine::Node* _selfCanvas = nullptr;
    engine::Node* _playButton = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::Text* _levelText = nullptr;
    engine::ScrollView* _scroll = nullptr;

    std::map<int, MapLevelMark*> _marks;
    bool _isFirstLevel = false;
    bool _hasFirstLevel = false;
    bool _wasInitialised = false;
    bool _isOpen = false;
    engine::InvokeHandle _hideAfterFade;
    engine::RoutineHandle _marksEntrance;
};

}  // namespace game
