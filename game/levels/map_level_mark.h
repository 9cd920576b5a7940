#pragma once
// One level's mark on the global map. Its state (Closed, Active, Completed) is saved per level
// and gives the mark its colour and its answer to a tap: a Closed mark opens a panel saying
// which level it needs, the Active one opens a panel with the level's name and money value and
// shows the map's play button, a Completed mark cannot be tapped.
//
// Every opening of the map brings the marks in (scale from 0 with a full spin); the Active mark
// then bounces until it is tapped. The bounce is one looping sequence built at creation: pausing
// it settles the mark back at its rest height and scale.

#include <string>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"

namespace engine {
class Button;
class Image;
class Text;
class UiRect;
}  // namespace engine

namespace game {

class MapLevelMark final : public engine::Component {
    ENGINE_COMPONENT(MapLevelMark)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_level", &MapLevelMark::_level);
        f.Add("_levelName", &MapLevelMark::_levelName);
        f.Add("_levelMoney", &MapLevelMark::_levelMoney, 0);
        f.Add("_closedColor", &MapLevelMark::_closedColor, engine::Color{0.55f, 0.58f, 0.63f, 1});
        f.Add("_activeColor", &MapLevelMark::_activeColor, engine::Color{0.95f, 0.76f, 0.31f, 1});
        f.Add("_completedColor", &MapLevelMark::_completedColor,
              engine::Color{0.30f, 0.69f, 0.31f, 1});
        f.Add("_closedPanel", &MapLevelMark::_closedPanel).Optional();
        f.Add("_closedText", &MapLevelMark::_closedText).Optional();
        f.Add("_activePanel", &MapLevelMark::_activePanel).Optional();
        f.Add("_activeMoneyText", &MapLevelMark::_activeMoneyText).Optional();
        f.Add("_activeLevelNameText", &MapLevelMark::_activeLevelNameText).Optional();
        f.Add("_markImage", &MapLevelMark::_markImage).Optional();
        f.Add("_button", &MapLevelMark::_button).Optional();
        f.Add("_icon", &MapLevelMark::_icon).Optional();
    }

    int Level() const { return _level; }
    LevelMarkState CurrentState() const { return _currentState; }
    // Sets and saves the state, then gives the mark that state's look.
    void ChangeState(LevelMarkState state);
    // The mark's button. Completed marks and marks of a map that is not open ignore taps.
    void HandleButtonClick();

    // The entrance: scale in and spin; then the pointer (when asked) and, if Active, the bounce.
    void Activate(bool isNeedPointing);
    // The exit: shrink away.
    void Deactivate();
    // Closes the mark's open panel and lets the mark be tapped again.
    void Close();

    // Sets the image's red, green and blue, keeping its alpha.
    void ChangeImageColor(engine::Color color);
    bool IsBouncing() const { return _activeMarkSeq.IsPlaying(); }
    // The panel a tap opens in the current state; none when Completed.
    engine::Node* CurrentPanel() const { return _currentPanel; }

    // The mark tapped last, while its map is open; none otherwise.
    static MapLevelMark* CurrentMark();
    static void ClearCurrentMark();

    static constexpr float kEntranceSeconds = 1.0f;
    static constexpr float kBounceHeight = 30.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickClosed();
    void OnClickActive();
    void BuildBounce();
    void SettleBounce();
    void OnEntranceDone(bool isNeedPointing);
    static void HidePanel(engine::Node* panel);

    int _level = 0;
    std::string _levelName;
    int _levelMoney = 0;
    engine::Color _closedColor;
    engine::Color _activeColor;
    engine::Color _completedColor;
    engine::Node* _closedPanel = nullptr;
    engine::Text* _closedText = nullptr;
    engine::Node* _activePanel = nullptr;
    engine::Text* _activeMoneyText = nullptr;
    engine::Text* _activeLevelNameText = nullptr;
    engine::Image* _markImage = nullptr;
    engine::Button* _button = nullptr;  // taps on it reach HandleButtonClick
    engine::Node* _icon = nullptr;      // what the tutorial pointer points at

    LevelMarkState _currentState = LevelMarkState::Closed;
    engine::Node* _currentPanel = nullptr;
    engine::UiRect* _rect = nullptr;
    engine::tween::Sequence _activeMarkSeq;
    float _startAnchorPosY = 0;
};

}  // namespace game
