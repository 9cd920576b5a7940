#pragma once
// The full-screen fader: a canvas holding one image whose alpha goes from 0 to 1 (fade in, the
// screen turns to the image's colour) or from 1 to 0 (fade out, the scene shows through), each
// over kFadeSeconds of game time, linearly. A new fade replaces one still running, so a fade-in
// asked for during the opening fade-out is never cut short by it.

#include <functional>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace game {

class FadeCanvas final : public engine::Component {
    ENGINE_COMPONENT(FadeCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_fadeImage", &FadeCanvas::_fadeImage);
        f.Add("_selfCanvas", &FadeCanvas::_selfCanvas);
    }

    static constexpr float kFadeSeconds = 1.0f;

    // Shows the canvas and covers the screen; `callback`, when given, runs once it is covered.
    void FadeIn(std::function<void()> callback);
    // Uncovers the screen, then hides the canvas.
    void FadeOut();

private:
    void FadeTo(float from, float to, std::function<void()> done);

    engine::Image* _fadeImage = nullptr;
    engine::Canvas* _selfCanvas = nullptr;
};

}  // namespace game
