#pragma once
// A single slider counting the stage's finished construct items: its maximum is the item count
// of the last building announced (ON_LEVEL_ITEMS_COUNT_SET), each ON_ITEM_BUILT adds one. It is
// never reset here.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Slider;
}

namespace game {

class LevelProgressCanvas final : public engine::Component {
    ENGINE_COMPONENT(LevelProgressCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_slider", &LevelProgressCanvas::_slider);
    }

    void IncSliderValue();
    void UpdateMaxValue(int value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Slider* _slider = nullptr;
};

}  // namespace game
