#pragma once
// The world-space counter above a construct item (and a converter's input): the part kind's
// icon and "{0}/{1}" parts, punched on every part and enlarged while a carrier is near.

#include <string>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ConstructItemUI final : public engine::Component {
    ENGINE_COMPONENT(ConstructItemUI)
public:
    static constexpr float kIconWidth = 30.0f;
    static constexpr float kMaxScale = 1.2f;
    static constexpr float kScaleTime = 0.5f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_panel", &ConstructItemUI::_panel).Optional();
        f.Add("_text", &ConstructItemUI::_text);
        f.Add("_icon", &ConstructItemUI::_icon).Optional();
        f.Add("_scaleAmount", &ConstructItemUI::_scaleAmount, 0.1f);
        f.Add("_scaleDuration", &ConstructItemUI::_scaleDuration, 0.4f);
    }

    // A texture name; the icon is shown kIconWidth units wide with its own aspect ratio.
    void SetIcon(const std::string& icon);
    void InitPartsText(int totalParts);
    void SetPartsText(int parts, int totalParts);
    void SetScale(bool isMaxScale);

protected:
    void OnCreate() override;

private:
    engine::Node* _panel = nullptr;  // scaled and punched; without it nothing scales
    engine::Text* _text = nullptr;
    engine::Image* _icon = nullptr;
    float _scaleAmount = 0.1f;
    float _scaleDuration = 0.4f;
    engine::Vec3 _startPanelScale = engine::Vec3::One();
};

}  // namespace game
