/*
 * Runs a configurable pop-up: chained setters fill texts, images, sliders and button callbacks by
 * key, Open shows the canvas and wires the buttons' closing handlers, and Close hides it and drops
 * the callbacks. Each group of setters does nothing unless its _use flag is on. Closing handlers
 * and caller callbacks are tracked separately, in _closingCallback and _action.
 */
#include "game/ui/pop_up.h"

#include "engine/animation/animator.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/list_extention.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PopUp)

bool PopUp::IsOpen() const {
    return _canvas->IsActiveAndEnabled();
}

void PopUp::Open() {
    // A false result from the queue's hook keeps the pop-up closed for now, with no button wired.
    if (AddToOpeningQueue && OpeningQueueAction && !OpeningQueueAction(*this)) return;
    _canvas->SetEnabled(true);
    if (!_useButtonsComponent) return;
    for (PopUpButtonBucket& bucket : _buttons) {
        if (!bucket._button) continue;
        // The handler from the previous opening is removed first; otherwise each reopening would
        // add another close request per press.
        bucket._button->OnClick().Remove(bucket._closingCallback);
        const bool close = bucket._closeAutomatically;
        bucket._closingCallback =
            bucket._button->OnClick().Add([this, close] { OnCloseRequested(close); });
    }
}

void PopUp::Close() {
    _canvas->SetEnabled(false);
    // Callbacks are dropped before ClosingQueueAction runs, so its listeners find the pop-up
    // hidden and its keys free for new callbacks.
    RemoveAllCallbacks();
    if (AddToOpeningQueue) ClosingQueueAction.Invoke(*this);
}

void PopUp::OnCloseRequested(bool closeOnClick) {
    if (closeOnClick) Close();
}

PopUp& PopUp::SetText(PopUpTextEnum key, const std::string& text) {
    if (!_useMutableTextsComponent) return *this;
    // Every bucket with the key is updated, so one call can fill several labels.
    for (PopUpTextBucket& bucket : _mutableTexts)
        if (bucket._key == key && bucket._text) bucket._text->SetText(text);
    return *this;
}

PopUp& PopUp::SetTextColor(PopUpTextEnum key, engine::Color color) {
    if (!_useMutableTextsComponent) return *this;
    for (PopUpTextBucket& bucket : _mutableTexts)
        if (bucket._key == key && bucket._text) bucket._text->SetColor(color);
    return *this;
}

PopUp& PopUp::SetImage(PopUpImageEnum key, const std::string& sprite) {
    if (!_useMutableImagesComponent) return *this;
    for (PopUpImageBucket& bucket : _mutableImages)
        if (bucket._key == key && bucket._image) bucket._image->SetSprite(sprite);
    return *this;
}

PopUp& PopUp::SetSliderValue(PopUpSliderEnum key, float value) {
    if (!_useSlidersComponent) return *this;
    if (PopUpSliderBucket* bucket = ListExtention::Get(_sliders, key); bucket && bucket->_slider)
        bucket->_slider->SetValue(value);
    return *this;
}

PopUp& PopUp::SetSliderMaxValue(PopUpSliderEnum key, float maxProgress) {
    if (!_useSlidersComponent) return *this;
    if (PopUpSliderBucket* bucket = ListExtention::Get(_sliders, key); bucket && bucket->_slider)
        bucket->_slider->SetMaxValue(maxProgress);
    return *this;
}

PopUp& PopUp::SetAnimation(int animHash) {
    if (_useAnimationsComponent && _animator) _animator->SetTrigger(animHash);
    return *this;
}

PopUp& PopUp::SetCallback(ButtonEnum key, Callback callback) {
    // The first callback for a key wins: a second one is ignored until the key is erased by
    // RemoveCallback or by RemoveAllCallbacks, which Close calls.
    if (!_useButtonsComponent || !callback || _callbacks.contains(key)) return *this;
    _callbacks.emplace(key, callback);
    for (PopUpButtonBucket& bucket : _buttons)
        if (bucket._key == key && bucket._button)
            bucket._action = bucket._button->OnClick().Add(callback);
    return *this;
}

PopUp& PopUp::RemoveCallback(ButtonEnum key, bool removeFromDict) {
    if (!_callbacks.contains(key)) return *this;
    for (PopUpButtonBucket& bucket : _buttons)
        if (bucket._key == key && bucket._button) {
            bucket._button->OnClick().Remove(bucket._action);
            bucket._action = {};
        }
    // With removeFromDict false the handler is detached but the key stays taken, so SetCallback
    // still ignores it.
    if (removeFromDict) _callbacks.erase(key);
    return *this;
}

PopUp& PopUp::RemoveAllCallbacks() {
    // Works from each bucket's own _action, so buttons already cleared by RemoveCallback are
    // passed over and closing handlers stay attached.
    for (PopUpButtonBucket& bucket : _buttons)
        if (bucket._button && bucket._action) {
            bucket._button->OnClick().Remove(bucket._action);
            bucket._action = {};
        }
    _callbacks.clear();
    return *this;
}

engine::Button* PopUp::GetButton(ButtonEnum key) const {
    // Buckets without a button are skipped, so a later one with the same key can still supply it.
    for (const PopUpButtonBucket& bucket : _buttons)
        if (bucket._key == key && bucket._button) return bucket._button;
    return nullptr;
}

}  // namespace game
