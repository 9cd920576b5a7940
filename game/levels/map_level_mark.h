#pragma once
// One level's mark on the global map. Its state (Closed, Active, Completed) is saved per level;
// tapping it selects it, and selecting the Active mark shows the map's play button.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class Button;
}

namespace game {

class MapLevelMark final : public engine::Component {
    ENGINE_COMPONENT(MapLevelMark)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_level", &MapLevelMark::_level);
        f.Add("_button", &MapLevelMark::_button).Optional();
    }

    int Level() const { return _level; }
    LevelMarkState CurrentState() const { return _currentState; }
    // Sets and saves the state.
    void ChangeState(LevelMarkState state);
    // The mark's button. Completed marks and marks of a map that is not open ignore taps.
    void HandleButtonClick();

    // The mark tapped last, while its map is open; none otherwise.
    static MapLevelMark* CurrentMark();
    static void ClearCurrentMark();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _level = 0;
    engine::Button* _button = nullptr;  // taps on it reach HandleButtonClick
    LevelMarkState _currentState = LevelMarkState::Closed;
};

}  // namespace game
