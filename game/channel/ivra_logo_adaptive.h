#pragma once
// Fits the splash logo to tall screens: on a screen more than twice as high as wide the logo
// loses 300 units of height, at exactly twice (within 0.01) 200, otherwise nothing.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class UiRect;
}

namespace game {

class IvraLogoAdaptive final : public engine::Component {
    ENGINE_COMPONENT(IvraLogoAdaptive)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("FirstIn", &IvraLogoAdaptive::FirstIn).Optional();
    }

    // The start-up object, activated on request.
    engine::Node* FirstIn = nullptr;

    // Screen height / width.
    static float GetScreenScale();
    // The change of logo height for a screen of this height / width.
    static float HeightChange(float screenScale);
    void ActivateFirstIn();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::UiRect* logoTransform = nullptr;
};

}  // namespace game
