/*
 * Turns the construct items of one building into a fill fraction on a slider. Init gives the
 * segment its waiting look and listens to each item of the manager; an item's completion or
 * activation raises a count, the count becomes a tween target, and the slider's own change event
 * carries the result to OnValueChanged. Init has to run first, since it supplies the maximum that
 * the count is divided by, and OnDestroy undoes its item subscriptions.
 */
#include "game/levels/level_progrees_bar_item.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"
#include "game/construction/construct_item.h"
#include "game/construction/construction_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelProgreesBarItem)

void LevelProgreesBarItem::Init(engine::Vec2 anchoredPosition, float sliderLength,
                                const std::string& unactiveIcon, const std::string& activeIcon,
                                ConstructionManager& manager, std::function<void()> onComplete) {
    _slider->OnValueChanged().Add(this, &LevelProgreesBarItem::OnValueChanged);
    _slider->SetValue(0);
    _rectTransform->SetAnchoredPosition(anchoredPosition);
    _sliderRectTransform->SetWidth(sliderLength);
    _backImage->SetSprite(_backLock);
    _iconImage->SetSprite(unactiveIcon);
    _activeIcon = activeIcon;
    OnComplete = std::move(onComplete);
    // Completion and activation feed the same counter, so both kinds of finished item weigh the
    // same. OnDestroy removes these three handlers one by one; a handler added here needs its
    // removal there.
    for (ConstructItem* item : manager.Items()) {
        item->OnComplete.Add(this, &LevelProgreesBarItem::IncCompletedParts);
        item->OnActivate.Add(this, &LevelProgreesBarItem::IncCompletedParts);
        item->OnFullActivation.Add(this, &LevelProgreesBarItem::OnFullActivation);
    }
    _maxParts = static_cast<int>(manager.Items().size());
    _manager = &manager;
}

// The items outlive the bar's segments (a stage change rebuilds the bar).
void LevelProgreesBarItem::OnDestroy() {
    // Null once the manager is gone or when Init never ran; either way there are no items to
    // unsubscribe from.
    ConstructionManager* manager = _manager.Get();
    if (!manager) return;
    for (ConstructItem* item : manager->Items()) {
        item->OnComplete.Remove(this, &LevelProgreesBarItem::IncCompletedParts);
        item->OnActivate.Remove(this, &LevelProgreesBarItem::IncCompletedParts);
        item->OnFullActivation.Remove(this, &LevelProgreesBarItem::OnFullActivation);
    }
}

void LevelProgreesBarItem::ActivateBar() {
    using namespace engine::tween;
    _backImage->SetSprite(_backCurrent);
    Scale(_backImage->GetNode(), kCurrentScale, kFillSeconds).SetEase(Ease::OutBack);
}

void LevelProgreesBarItem::IncCompletedParts() {
    ++_completedParts;
    SetSliderValue(_completedParts, _maxParts);
}

void LevelProgreesBarItem::SetSliderValue(int completedCount, int maxCount) {
    using namespace engine::tween;
    if (maxCount <= 0) return;
    const float start = _slider->Value();
    // The start value is read from the slider, so a step that cuts short an unfinished one goes on
    // from the fill on screen. Killing the old tween keeps two from writing the slider at once.
    // With 4 items, the second completion aims at 2 / 4 = 0.5.
    seq.Kill();
    seq = FromTo(*_slider, start, static_cast<float>(completedCount) / static_cast<float>(maxCount),
                 kFillSeconds, [this](float value) { SetSliderValue(value); })
              .SetEase(Ease::OutBack);
}

void LevelProgreesBarItem::SetSliderValue(float value) {
    _slider->SetValue(value);
}

void LevelProgreesBarItem::OnFullActivation() {
    _slider->SetValue(1.0f);
}

// The slider clamps the OutBack overshoot, so a full segment is heard once, at exactly 1.
void LevelProgreesBarItem::OnValueChanged(float value) {
    if (value != 1.0f) return;
    using namespace engine::tween;
    _backImage->SetSprite(_backUnlock);
    _iconImage->SetSprite(_activeIcon);
    if (OnComplete) OnComplete();
    engine::Node& back = _backImage->GetNode();
    // Drops the enlarging begun by ActivateBar if it is still running, since both tweens write
    // this node's scale.
    Kill(back);
    Scale(back, 1.0f, kFillSeconds).SetEase(Ease::InBack);
}

}  // namespace game
