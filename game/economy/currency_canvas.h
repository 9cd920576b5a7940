#pragma once
// The balance on screen, "${0}", pulsing whenever it changes. It refreshes on every
// ON_CURRENCY_CHANGED while enabled, and once when it starts.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace game {

class CurrencyCanvas final : public engine::Component {
    ENGINE_COMPONENT(CurrencyCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_text", &CurrencyCanvas::_text);
    }

    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.05f;

    void UpdateCurrency();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Text* _text = nullptr;
    engine::Node* _background = nullptr;  // the label's parent, which pulses
};

}  // namespace game
