#pragma once
// One star of the rate-the-game pop-up. Every star reports its taps to the one handler the
// pop-up sets (OnClick) with its own index.

#include <functional>
#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class ReviewStarButton final : public engine::Component {
    ENGINE_COMPONENT(ReviewStarButton)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_button", &ReviewStarButton::_button);
        f.Add("_image", &ReviewStarButton::_image);
        f.Add("_activeSprite", &ReviewStarButton::_activeSprite);
        f.Add("_unactiveSprite", &ReviewStarButton::_unactiveSprite);
    }

    // Active stars stand at full size, inactive ones at 0.9, both reached in 0.2 s of real time.
    void SetState(bool state);
    void SetImage(bool state);
    void OnButtonClicked();

    int Id = 0;
    static inline std::function<void(int)> OnClick;

    static constexpr float kInactiveScale = 0.9f;
    static constexpr float kStateSeconds = 0.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* _button = nullptr;
    engine::Image* _image = nullptr;
    std::string _activeSprite;
    std::string _unactiveSprite;
};

}  // namespace game
