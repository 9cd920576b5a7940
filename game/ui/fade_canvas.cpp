/*
 * Fades a full-screen image in or out by tweening its alpha; both directions go through FadeTo,
 * and the canvas stays enabled until a fade-out completes.
 */
#include "game/ui/fade_canvas.h"

#include "engine/reflect/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FadeCanvas)

void FadeCanvas::FadeIn(std::function<void()> callback) {
    _selfCanvas->SetEnabled(true);
    FadeTo(0, 1, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

void FadeCanvas::FadeOut() {
    engine::Canvas* canvas = _selfCanvas;
    FadeTo(1, 0, [canvas] { canvas->SetEnabled(false); });
}

void FadeCanvas::FadeTo(float from, float to, std::function<void()> done) {
    using namespace engine::tween;
    // The old tween must go first, or it would keep writing alpha over the new one.
    Kill(*_fadeImage);
    _fadeImage->SetAlpha(from);
    Fade(*_fadeImage, to, kFadeSeconds).SetEase(Ease::Linear).OnComplete(std::move(done));
}

}  // namespace game
