#pragma once
// A pop-up window known by its PopUpEnum key. Callers fill it through chained setters (each
// returns the pop-up), attach callbacks to its buttons by ButtonEnum and open it; a button
// marked `_closeAutomatically` closes it on every press. Closing forgets every attached
// callback, so callers attach them again before each opening. Each feature (buttons, texts,
// images, animations, sliders) works only when its flag is set in level data.
//
// A pop-up with `AddToOpeningQueue` waits its turn in the registry's queue (PopUpUniversal):
// it shows only when no queued pop-up is showing before it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"
#include "game/core/icontentable.h"
#include "game/ui/pop_up_buckets.h"

namespace engine {
class Animator;
class Canvas;
}  // namespace engine

namespace game {

class PopUp final : public engine::Component, public IContentable<PopUpEnum> {
    ENGINE_COMPONENT(PopUp)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_key", &PopUp::_key, PopUpEnum::Default);
        f.Add("_canvas", &PopUp::_canvas);
        f.Add("AddToOpeningQueue", &PopUp::AddToOpeningQueue, false);
        f.Add("_useDelayedCloseComponent", &PopUp::_useDelayedCloseComponent, false);
        f.Add("_delayTime", &PopUp::_delayTime, 0.0f);
        f.Add("_useButtonsComponent", &PopUp::_useButtonsComponent, false);
        f.Add("_buttons", &PopUp::_buttons).Optional();
        f.Add("_useMutableTextsComponent", &PopUp::_useMutableTextsComponent, false);
        f.Add("_mutableTexts", &PopUp::_mutableTexts).Optional();
        f.Add("_useMutableImagesComponent", &PopUp::_useMutableImagesComponent, false);
        f.Add("_mutableImages", &PopUp::_mutableImages).Optional();
        f.Add("_useAnimationsComponent", &PopUp::_useAnimationsComponent, false);
        f.Add("_animator", &PopUp::_animator).Optional();
        f.Add("_useSlidersComponent", &PopUp::_useSlidersComponent, false);
        f.Add("_sliders", &PopUp::_sliders).Optional();
    }

    using Callback = std::function<void()>;

    PopUpEnum Key() const override { return _key; }
    bool IsOpen() const;

    void Open();
    void Close();
    PopUp& SetText(PopUpTextEnum key, const std::string& text);
    PopUp& SetText(const PopUpInfoBucket& info) { return SetText(info.Key(), info.Info); }
    PopUp& SetTextColor(PopUpTextEnum key, engine::Color color);
    PopUp& SetImage(PopUpImageEnum key, const std::string& sprite);
    PopUp& SetSliderValue(PopUpSliderEnum key, float value);
    PopUp& SetSliderMaxValue(PopUpSliderEnum key, float maxProgress);
    PopUp& SetAnimation(int animHash);
    // Attaches `callback` to the buttons of `key`, unless one is attached for that key already.
    PopUp& SetCallback(ButtonEnum key, Callback callback);
    // Detaches the callback of `key` from its buttons; with `removeFromDict` it is also
    // forgotten, so that another can be attached.
    PopUp& RemoveCallback(ButtonEnum key, bool removeFromDict);
    PopUp& RemoveAllCallbacks();
    void OnCloseRequested(bool closeOnClick);

    // The first button of `key`, for callers and the pilot.
    engine::Button* GetButton(ButtonEnum key) const;

    // Asked on opening a queued pop-up: true when it may show now.
    std::function<bool(PopUp&)> OpeningQueueAction;
    // Told when a queued pop-up closes.
    engine::Signal<PopUp&> ClosingQueueAction;

    bool AddToOpeningQueue = false;

private:
    PopUpEnum _key = PopUpEnum::Default;
    engine::Canvas* _canvas = nullptr;
    std::map<ButtonEnum, Callback> _callbacks;
    bool _useDelayedCloseComponent = false;
    float _delayTime = 0;
    bool _useButtonsComponent = false;
    std::vector<PopUpButtonBucket> _buttons;
    bool _useMutableTextsComponent = false;
    std::vector<PopUpTextBucket> _mutableTexts;
    bool _useMutableImagesComponent = false;
    std::vector<PopUpImageBucket> _mutableImages;
    bool _useAnimationsComponent = false;
    engine::Animator* _animator = nullptr;
    bool _useSlidersComponent = false;
    std::vector<PopUpSliderBucket> _sliders;
};

}  // namespace game
