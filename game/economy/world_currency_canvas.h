#pragma once
// A floating "+N$" label in the world: it rises and fades out, then goes back to the label
// pool (WorldCanvasController).

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class WorldCurrencyCanvas final : public engine::Component {
    ENGINE_COMPONENT(WorldCurrencyCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_animationTime", &WorldCurrencyCanvas::_animationTime, 0.7f);
        f.Add("_text", &WorldCurrencyCanvas::_text);
        f.Add("_backgroundImage", &WorldCurrencyCanvas::_backgroundImage).Optional();
    }

    static constexpr float kRise = 1.2f;

    void SetText(int value);
    void OutAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Finished();

    float _animationTime = 0.7f;
    engine::Text* _text = nullptr;
    engine::Image* _backgroundImage = nullptr;
};

}  // namespace game
