#pragma once
// The changeable parts of a pop-up, each a small record from level data keyed by its own enum:
// buttons (with whether a press closes the pop-up), texts, images and sliders. `EditorName` is
// a label for whoever edits the level data and has no behaviour.

#include <string>
#include <string_view>
#include <utility>

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "game/core/enums.h"
#include "game/core/icontentable.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

struct PopUpButtonBucket final : IContentable<ButtonEnum> {
    static constexpr std::string_view kRecordName = "PopUpButtonBucket";

    std::string EditorName;
    ButtonEnum _key = ButtonEnum::Default;
    engine::Button* _button = nullptr;
    bool _closeAutomatically = false;
    engine::ListenerHandle _action;           // the callback attached with SetCallback
    engine::ListenerHandle _closingCallback;  // the close request, attached while open

    ButtonEnum Key() const override { return _key; }
    engine::Button* Button() const { return _button; }

    template <class F>
    static void Reflect(F& f) {
        f.Add("EditorName", &PopUpButtonBucket::EditorName).Optional();
        f.Add("_key", &PopUpButtonBucket::_key, ButtonEnum::Default);
        f.Add("_button", &PopUpButtonBucket::_button);
        f.Add("_closeAutomatically", &PopUpButtonBucket::_closeAutomatically, false);
    }
};

struct PopUpTextBucket final : IContentable<PopUpTextEnum> {
    static constexpr std::string_view kRecordName = "PopUpTextBucket";

    std::string EditorName;
    PopUpTextEnum _key = PopUpTextEnum::Default;
    engine::Text* _text = nullptr;

    PopUpTextEnum Key() const override { return _key; }
    engine::Text* Text() const { return _text; }

    template <class F>
    static void Reflect(F& f) {
        f.Add("EditorName", &PopUpTextBucket::EditorName).Optional();
        f.Add("_key", &PopUpTextBucket::_key, PopUpTextEnum::Default);
        f.Add("_text", &PopUpTextBucket::_text);
    }
};

struct PopUpImageBucket final : IContentable<PopUpImageEnum> {
    static constexpr std::string_view kRecordName = "PopUpImageBucket";

    std::string EditorName;
    PopUpImageEnum _key = PopUpImageEnum::Default;
    engine::Image* _image = nullptr;

    PopUpImageEnum Key() const override { return _key; }
    engine::Image* Image() const { return _image; }

    template <class F>
    static void Reflect(F& f) {
        f.Add("EditorName", &PopUpImageBucket::EditorName).Optional();
        f.Add("_key", &PopUpImageBucket::_key, PopUpImageEnum::Default);
        f.Add("_image", &PopUpImageBucket::_image);
    }
};

struct PopUpSliderBucket final : IContentable<PopUpSliderEnum> {
    static constexpr std::string_view kRecordName = "PopUpSliderBucket";

    std::string EditorName;
    PopUpSliderEnum _key = PopUpSliderEnum::Default;
    engine::Slider* _slider = nullptr;

    PopUpSliderEnum Key() const override { return _key; }
    engine::Slider* Slider() const { return _slider; }

    template <class F>
    static void Reflect(F& f) {
        f.Add("EditorName", &PopUpSliderBucket::EditorName).Optional();
        f.Add("_key", &PopUpSliderBucket::_key, PopUpSliderEnum::Default);
        f.Add("_slider", &PopUpSliderBucket::_slider);
    }
};

// A text to put into the text buckets of one key.
struct PopUpInfoBucket final : IContentable<PopUpTextEnum> {
    PopUpInfoBucket(PopUpTextEnum key, std::string info) : _key(key), Info(std::move(info)) {}

    PopUpTextEnum _key;
    std::string Info;

    PopUpTextEnum Key() const override { return _key; }
};

}  // namespace game
