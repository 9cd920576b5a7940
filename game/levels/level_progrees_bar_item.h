#pragma once
// One segment of the level progress bar: one building of the stage. It counts the building's
// finished construct items (delivered now, or found finished when restored) and fills its slider
// by an OutBack step per item; a building restored whole fills it at once. A full slider gives
// the segment its unlocked look and tells the bar, which moves its highlight on.
//
// Looks: waiting (`_backLock`), current (`_backCurrent`, enlarged), complete (`_backUnlock`,
// active icon).

#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Slider;
class UiRect;
}  // namespace engine

namespace game {

class ConstructionManager;

class LevelProgreesBarItem final : public engine::Component {
    ENGINE_COMPONENT(LevelProgreesBarItem)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_backLock", &LevelProgreesBarItem::_backLock);
        f.Add("_backUnlock", &LevelProgreesBarItem::_backUnlock);
        f.Add("_backCurrent", &LevelProgreesBarItem::_backCurrent);
        f.Add("_backImage", &LevelProgreesBarItem::_backImage);
        f.Add("_iconImage", &LevelProgreesBarItem::_iconImage);
        f.Add("_slider", &LevelProgreesBarItem::_slider);
        f.Add("_rectTransform", &LevelProgreesBarItem::_rectTransform);
        f.Add("_sliderRectTransform", &LevelProgreesBarItem::_sliderRectTransform);
    }

    void Init(engine::Vec2 anchoredPosition, float sliderLength, const std::string& unactiveIcon,
              const std::string& activeIcon, ConstructionManager& manager,
              std::function<void()> onComplete);
    // Marks the segment as the bar's current one.
    void ActivateBar();
    void IncCompletedParts();
    // Tweens the fill to completed / max over 0.2 s, from where it is now.
    void SetSliderValue(int completedCount, int maxCount);
    void SetSliderValue(float value);
    void OnFullActivation();

    int CompletedParts() const { return _completedParts; }
    int MaxParts() const { return _maxParts; }

    static constexpr float kFillSeconds = 0.2f;
    static constexpr float kCurrentScale = 1.2f;

protected:
    void OnDestroy() override;

private:
    void OnValueChanged(float value);

    std::string _backLock;
    std::string _backUnlock;
    std::string _backCurrent;
    engine::Image* _backImage = nullptr;
    engine::Image* _iconImage = nullptr;
    engine::Slider* _slider = nullptr;
    engine::UiRect* _rectTransform = nullptr;
    engine::UiRect* _sliderRectTransform = nullptr;

    std::string _activeIcon;
    std::function<void()> OnComplete;
    int _completedParts = 0;
    int _maxParts = 0;
    engine::tween::Tween seq;
    engine::Weak<ConstructionManager> _manager;
};

}  // namespace game
